// A kitchen upgrades section.
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/coin_transaction.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/save_requests.h"
#include "online/analytics/firebase_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/widget_builders.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"

// Fills a grid with a restaurant's kitchen items, shows the details of the selected one and
// carries out its upgrade. FillUpgradeList builds the buttons over several frames and then selects
// an item; a selection, whether from there or from a button's event, goes through
// FillUpgradeDetails, which chooses between the locked, upgradable and maximum views.
// UpgradeIngredient pays for the level stored by that call, raises the item and runs the details
// again. The selected item, its index and its level therefore belong together and are set in one
// place.
engine::StaticEvent<> RestaurantUpgradableDetails::OnFillUpgradeList;
engine::StaticEvent<int> RestaurantUpgradableDetails::OnSpendCoins;
engine::StaticEvent<BUY_SOURCE> RestaurantUpgradableDetails::OnInsufficientGems;

namespace {
// The scene references of this section may be unset, so this helper and SetText skip a null
// target.
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
// A text of the player's language that is made again when the language changes while it is shown.
void SetLocalized(engine::Text* text, std::function<std::string()> make) {
    LocalizedText::Set(text, std::move(make));
}
void SetName(engine::Text* text, const std::string& key) {
    SetLocalized(text, [key] { return Localization::GetString(key); });
}
std::string N0(int value) {
    return FormatNumber(static_cast<int64_t>(value), "N0");
}
// Level tables may be shorter than the level asked for; a level outside the table reads as 0. With
// {5, 8, 12}, level 2 gives 12 and level 3 gives 0.
int At(const std::vector<int>& table, int level) {
    return level >= 0 && level < static_cast<int>(table.size()) ? table[level] : 0;
}

NewPlayerData* Record() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}
const WorldAssetBundleSO* Art() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->currentWorldAssetBundle : nullptr;
}
std::string ArtOf(const UpgradableSO* item, int level) {
    const WorldAssetBundleSO* art = Art();
    return art ? art->GetSprite(item, level) : std::string();
}
std::string CoinSprite() {
    const WorldAssetBundleSO* art = Art();
    return art ? art->WorldGenericCoin() : std::string();
}
// A negative stored level counts as 0, so the result can be used as a table index and compared
// with the maximum.
int LevelOf(const UpgradableSO* item) {
    return item ? std::max(0, item->GetUpgradableLevel()) : 0;
}
// The item as the grid shows it: its group when it has one.
UpgradableSO* Shown(UpgradableSO* item) {
    return item && item->joinUpgradables ? item->joinUpgradables : item;
}

// The "KitchenUpgrade" report.
void LogKitchenUpgrade(bool recommended, const std::string& key, int newLevel, const CoinTransaction& paid) {
    FirebaseManager* analytics = FirebaseManager::Instance();
    NewPlayerData* record = Record();
    // The upgrade itself does not depend on the report; without analytics or progress it is simply
    // not sent.
    if (!analytics || !record || !record->progress) return;
    const PlayerProgressData& progress = record->Progress();
    const int world = progress.CurrentWorldIndex();
    const int restaurant = progress.CurrentRestaurantIndex();
    std::vector<AnalyticsParameter> parameters{
        {"World", world + 1},
        {"Restaurant", restaurant + 1},
        {"LastUnlockedLevel", progress.GetLastLevelInRestaurant(world, restaurant) + 1},
        {"Recommended", recommended},
        {"Product", Localization::GetString("English", key)},
        {"ProductLevel", newLevel},
        {"SpendCoins", paid.CoinSpent()},
        {"SpendDiamonds", paid.GemSpent()},
        {"CoinsLeft", record->Inventory().Coins().Value()},
        {"DiamondsLeft", record->Inventory().Gems()}};
    // This parameter is present when gems were spent and absent otherwise; it is never sent as
    // false.
    if (paid.GemSpent() > 0) parameters.emplace_back("UpgradeWithGems", true);
    analytics->SendEvent("KitchenUpgrade", parameters);
}
}  // namespace

// The scroll listener lasts from here to OnDestroy, while the selection listener is held only
// between OnEnable and OnDisable, so a hidden section ignores selections.
void RestaurantUpgradableDetails::Awake() {
    if (scroll) scrolled = scroll->onValueChanged.Add([this](engine::Vec2 position) { OnScrollChanged(position); });
}

void RestaurantUpgradableDetails::OnDestroy() {
    scrolled.Reset();
}

void RestaurantUpgradableDetails::OnEnable() {
    selected = UpgradableSelector::OnUpgradableSelected.Add(
        [this](UpgradableSO* item, int index) { FillUpgradeDetails(item, index); });
}

void RestaurantUpgradableDetails::OnDisable() {
    // FillUpgradeList stores the list's key before its first wait. Left in place after an
    // interrupted fill, that key would make the next call take the half-built grid for a finished
    // one.
    selected.Reset();
    // A fill cut short by hiding the section starts over at the next opening.
    if (filling) currentDisplayedIngredients = -1;
    filling = false;
}

void RestaurantUpgradableDetails::PlayClip(const std::shared_ptr<const engine::AudioClip>& clip) const {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUiClip(clip);
}

// Reuses the child at that place or appends one from the template. A new button lands at the end,
// so the places must be asked for in rising order, as the fill does, for button and item index to
// agree. The result may be null.
UpgradableSelector* RestaurantUpgradableDetails::ButtonAt(int child) {
    if (!upgradablesParent) return nullptr;
    if (child < upgradablesParent->ChildCount())
        return upgradablesParent->Child(child)->GetComponent<UpgradableSelector>();
    engine::Node* made = engine::Resources::Instantiate(buttonTemplate, upgradablesParent);
    return made ? made->GetComponent<UpgradableSelector>() : nullptr;
}

// Unlike ButtonAt this creates nothing; an index outside the grid gives null.
UpgradableSelector* RestaurantUpgradableDetails::ButtonOf(int index) const {
    if (!upgradablesParent || index < 0 || index >= upgradablesParent->ChildCount()) return nullptr;
    return upgradablesParent->Child(index)->GetComponent<UpgradableSelector>();
}

// The items are taken by value because the routine outlives the call: it waits between frames, and
// a reference to the caller's list could be gone by then.
engine::Routine RestaurantUpgradableDetails::FillUpgradeList(std::vector<UpgradableSO*> items, int firstLevelIndex,
                                                             int recommendedIndex) {
    // The first level's index serves as the key of the list. When that list is already built, the
    // buttons and selection stay as they are, and the event is still raised for whoever waits for
    // the fill.
    if (firstLevelIndex == currentDisplayedIngredients) {
        OnFillUpgradeList.Raise();
        co_return;
    }
    filling = true;
    // The selection frame may be sitting inside one of the buttons. It is taken back to the
    // section first, or destroying surplus buttons below would destroy the frame too.
    if (selectedRect) selectedRect->SetParent(GetNode(), false);
    currentUpgrades = std::move(items);
    currentDisplayedIngredients = firstLevelIndex;
    recommendedUpgradeIndex = recommendedIndex;
    // Counts the buttons that stay visible, which can be fewer than the items because a group
    // takes one place.
    int count = 0;
    for (int i = 0; i < static_cast<int>(currentUpgrades.size()); ++i) {
        UpgradableSelector* button = ButtonAt(i);
        UpgradableSO* item = currentUpgrades[i];
        if (button) {
            JoinUpgradablesSO* group = item ? item->joinUpgradables : nullptr;
            if (!group) {
                button->UpdateIcon(item, i);
                ++count;
            } else if (!group->Upgradables().empty() && group->Upgradables().front() == item) {
                button->UpdateIcon(group, i);
                ++count;
            } else {
                // A group shows once, at its first member's place.
                button->GetNode()->SetActive(false);
            }
        }
        // Spreads the creation of buttons over frames. The test also holds for i = 0, so the first
        // pause comes right after the first button.
        if (i % kButtonsPerFrame == 0) co_await engine::Wait::NextFrame();
    }
    if (upgradablesParent) {
        // Buttons left from a longer list are removed from the end, so that a removal does not
        // shift the indexes still to be visited.
        for (int c = upgradablesParent->ChildCount() - 1; c >= static_cast<int>(currentUpgrades.size()); --c)
            engine::Destroy(upgradablesParent->Child(c));
    }
    co_await engine::Wait::EndOfFrame();
    // Rounds up to whole rows: with 3 columns, 7 visible buttons give (7 + 2) / 3 = 3 rows. With
    // cells 100 high, gaps of 10 and paddings of 5 and 5, the height is 10 + 300 + 20 = 330.
    const int rows = (count + kColumns - 1) / kColumns;
    contentHeight = paddingTop + paddingBottom + cellHeight * static_cast<float>(rows) +
                    spacingY * static_cast<float>(std::max(0, rows - 1));
    if (auto* rt = upgradablesParent ? upgradablesParent->GetComponent<engine::RectTransform>() : nullptr) {
        rt->SetSizeDelta({rt->SizeDelta().x, contentHeight});
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, 0});
    }
    // The arrows depend on the new height and position, so they are refreshed by hand here.
    OnScrollChanged({0, 1});

    // Recommendations of -1 and -2 name no item, so the first one is selected in those cases.
    int select = 0;
    if (recommendedIndex >= 0 && recommendedIndex < static_cast<int>(currentUpgrades.size())) {
        select = recommendedIndex;
        if (UpgradableSelector* button = ButtonOf(select)) button->SetAsRecommended(true);
    }
    if (!currentUpgrades.empty()) FillUpgradeDetails(Shown(currentUpgrades[select]), select);
    // Cleared before the event, so a listener that hides the section does not cause a finished
    // fill to be thrown away.
    filling = false;
    OnFillUpgradeList.Raise();
}

void RestaurantUpgradableDetails::FillUpgradeDetails(UpgradableSO* item, int index) {
    if (!item) return;
    PlayClip(tapClip);
    selectedUpgrade = item;
    selectedUpgradeIndex = index;
    const int level = LevelOf(item);
    // The stored level is what UpgradeIngredient prices and raises, so it has to be read afresh on
    // each selection.
    currentIngredientLevel = selectedUpgradeLevel = level;
    SetName(upgradeName, item->localizationKey);
    if (UpgradableSelector* button = ButtonOf(index); button && selectedRect) {
        selectedRect->SetParent(button->GetNode(), false);
        selectedRect->SetSiblingIndex(0);  // behind the button's content
        if (auto* rt = selectedRect->GetComponent<engine::RectTransform>()) {
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
        }
        selectedRect->SetLocalScale({1, 1, 1});
    }
    // The bonus rows start hidden; FillUpgradeInfo turns on those the item has, so rows of the
    // previous item do not linger.
    Show(coinUpgrade, false);
    Show(quantityUpgrade, false);
    Show(timeUpgrade, false);
    // Tested before the lock, so an item at its maximum shows the maximum view whatever the last
    // level is.
    if (level >= item->MaxIngredientLevel()) {
        FillMaxLevel(level);
        return;
    }
    NewPlayerData* record = Record();
    const int last = record && record->progress
                         ? record->Progress().GetLastLevelInRestaurant(record->Progress().CurrentRestaurantIndex())
                         : -1;
    // An item with unlock level 5 is open from last level 4 and locked at 3. Without progress the
    // last level is -1, which locks an item that unlocks at 1 or later.
    if (last < item->unlockLevel - 1) {
        Show(upgradeButton, false);
        Show(upgradeZone, false);
        // Set through the localized path like the name before it; with a plain assignment, a
        // language change could bring the real name back.
        SetLocalized(upgradeName, [] { return std::string("???"); });  // a locked item keeps its name hidden
        if (toActivateLocked) {
            SetLocalized(toActivateLocked, [at = item->unlockLevel] {
                return WidgetBuilders::FillPlaceholders(Localization::GetString("Label.UnlocksAt"),
                                                        {std::to_string(at)});
            });
            toActivateLocked->GetNode()->SetActive(true);
        }
        // A locked item shows neither group of nodes. An upgradable one shows the second group,
        // and one at its maximum the first.
        for (engine::Node* n : toActivateMaxLevel) Show(n, false);
        for (engine::Node* n : toDeactivateMaxLevel) Show(n, false);
        return;
    }
    Show(upgradeButton, true);
    Show(upgradeZone, true);
    if (upgradableImageNow) upgradableImageNow->sprite = ArtOf(item, level);
    if (upgradableImageNext) upgradableImageNext->sprite = ArtOf(item, level + 1);
    // Entry `level` of the cost table is the price of going from `level` to `level + 1`.
    FillUpgradeCost(At(item->levelUpCosts, level));
    FillUpgradeInfo(level);
    for (engine::Node* n : toDeactivateMaxLevel) Show(n, true);
    for (engine::Node* n : toActivateMaxLevel) Show(n, false);
    if (toActivateLocked) toActivateLocked->GetNode()->SetActive(false);
}

void RestaurantUpgradableDetails::FillUpgradeCost(int amount) {
    const std::string coin = CoinSprite();
    for (engine::Image* image : upgradableTextCoins) {
        if (image) image->sprite = coin;
    }
    NewPlayerData* record = Record();
    const int coins = record ? record->Inventory().Coins().Value() : 0;
    GameController* controller = GameController::Instance.Get();
    // A rate of 0 stands for missing settings; the test below then shows 0 gems and avoids
    // dividing by zero.
    const float rate = controller && controller->gameSettings ? controller->gameSettings->GemToCoin() : 0;
    if (coins < amount) {
        SetText(fullCoinsGemUpgrade, N0(amount));
        SetText(coinGemUpgrade, N0(coins));
        // Gems cover just the missing coins, rounded up. For a price of 500 with 320 coins and 50
        // coins to a gem, 180 / 50 = 3.6 shows as 4 gems. The figure is for display:
        // UpgradeIngredient hands the coin price to the inventory.
        const int gems = rate > 0 ? static_cast<int>(std::ceil(static_cast<float>(amount - coins) / rate)) : 0;
        SetText(GemsUpgrade, N0(gems));
        Show(coinsZone, false);
        Show(gemsZone, true);
    } else {
        SetText(fullCoinsUpgrade, N0(amount));
        Show(coinsZone, true);
        Show(gemsZone, false);
    }
}

void RestaurantUpgradableDetails::FillUpgradeInfo(int level) {
    if (!selectedUpgrade) return;
    const std::string coin = CoinSprite();
    // Each listed bonus shows its value now and after the upgrade. An item with tips {1, 2, 4} at
    // level 1 shows 2 and 4.
    for (UpgradableSO::BONUS_TYPE type : selectedUpgrade->bonusType) {
        switch (type) {
            case UpgradableSO::BONUS_TYPE::TIP:
                Show(coinUpgrade, true);
                SetText(currentCoinBonus, std::to_string(At(selectedUpgrade->tipsAmount, level)));
                SetText(upgradedCoinBonus, std::to_string(At(selectedUpgrade->tipsAmount, level + 1)));
                break;
            case UpgradableSO::BONUS_TYPE::QUANTITY:
                Show(quantityUpgrade, true);
                SetText(currentQuantityBonus, std::to_string(At(selectedUpgrade->quantityAmount, level)));
                SetText(upgradedQuantityBonus, std::to_string(At(selectedUpgrade->quantityAmount, level + 1)));
                break;
            case UpgradableSO::BONUS_TYPE::TIME:
                Show(timeUpgrade, true);
                SetText(currentTimeBonus, std::to_string(At(selectedUpgrade->timeAmount, level)));
                SetText(upgradedTimeBonus, std::to_string(At(selectedUpgrade->timeAmount, level + 1)));
                break;
        }
    }
    // The previous scroll is stopped first, or two routines would move the same content towards
    // different targets.
    if (scrolling.IsRunning()) StopRoutine(scrolling);
    if (GetNode()->ActiveInHierarchy()) scrolling = StartRoutine(ScrollToUpgrade(selectedUpgradeIndex));
}

// Gives 0 when the viewport is missing, as ContentY does for the content, so callers need no null
// test.
float RestaurantUpgradableDetails::ViewportHeight() const {
    auto* rt = viewport ? viewport->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->Height() : 0;
}

float RestaurantUpgradableDetails::ContentY() const {
    auto* rt = upgradablesParent ? upgradablesParent->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->AnchoredPosition().y : 0;
}

engine::Routine RestaurantUpgradableDetails::ScrollToUpgrade(int index) {
    auto* rt = upgradablesParent ? upgradablesParent->GetComponent<engine::RectTransform>() : nullptr;
    const float view = ViewportHeight();
    // Content that fits the viewport needs no scrolling. Past this point the height exceeds the
    // view, which keeps the upper bound of the clamp below above its lower one.
    if (!rt || contentHeight <= view) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    // Inertia is off while the routine sets the position, so leftover scroll speed does not work
    // against it.
    if (scroll) scroll->inertia = false;
    const int row = index / kColumns;
    // Aims one row above the selected one, so that its neighbour stays in sight. With cells of 100
    // and gaps of 10, row 3 gives 110 * 2 = 220; with content 330 and a view of 200 the clamp
    // lowers that to 130.
    const float target =
        std::clamp(row > 0 ? (spacingY + cellHeight) * static_cast<float>(row - 1) : 0.0f, 0.0f, contentHeight - view);
    const engine::Vec2 start = rt->AnchoredPosition();
    for (float t = 0; t < 1;) {
        co_await engine::Wait::NextFrame();
        // The factor 5 makes the move last about a fifth of a second at any frame rate; the min
        // below keeps a long last frame from overshooting.
        t += engine::Time::DeltaTime() * 5;
        const float y = start.y + (target - start.y) * std::min(t, 1.0f);
        rt->SetAnchoredPosition({start.x, y});
    }
    if (scroll) scroll->inertia = true;
    OnScrollChanged({0, 0});
}

// The position argument is ignored and the content's own offset is read, so callers may pass any
// value.
void RestaurantUpgradableDetails::OnScrollChanged(engine::Vec2 /*position*/) {
    const float view = ViewportHeight();
    const float y = ContentY();
    // An arrow shows when at least half a cell is hidden on its side. With content 330, view 200
    // and cells of 100, the down arrow shows up to y = 80 and the up arrow from y = 50.
    if (scrollDown) scrollDown->SetActive(contentHeight - y >= view + cellHeight * 0.5f);
    if (scrollUp) scrollUp->SetActive(y >= cellHeight * 0.5f);
}

// Relies on selectedUpgrade being set, which FillUpgradeDetails does before calling. There is no
// next level, so one value per bonus is shown and the buying controls are hidden.
void RestaurantUpgradableDetails::FillMaxLevel(int level) {
    Show(maxCoinUpgrade, false);
    Show(maxQuantityUpgrade, false);
    Show(maxTimeUpgrade, false);
    for (UpgradableSO::BONUS_TYPE type : selectedUpgrade->bonusType) {
        switch (type) {
            case UpgradableSO::BONUS_TYPE::TIP:
                Show(maxCoinUpgrade, true);
                SetText(maxCurrentCoinBonus, std::to_string(At(selectedUpgrade->tipsAmount, level)));
                break;
            case UpgradableSO::BONUS_TYPE::QUANTITY:
                Show(maxQuantityUpgrade, true);
                SetText(maxCurrentQuantityBonus, std::to_string(At(selectedUpgrade->quantityAmount, level)));
                break;
            case UpgradableSO::BONUS_TYPE::TIME:
                Show(maxTimeUpgrade, true);
                SetText(maxCurrentTimeBonus, std::to_string(At(selectedUpgrade->timeAmount, level)));
                break;
        }
    }
    Show(upgradeButton, false);
    Show(upgradeZone, false);
    if (upgradedIngredientImage) upgradedIngredientImage->sprite = ArtOf(selectedUpgrade, level);
    SetName(maxUpgradeName, selectedUpgrade->localizationKey);
    for (engine::Node* n : toActivateMaxLevel) Show(n, true);
    for (engine::Node* n : toDeactivateMaxLevel) Show(n, false);
    if (toActivateLocked) toActivateLocked->GetNode()->SetActive(false);
}

// Marks belong to single ingredients, so a group passes the mark on to its ingredient members. For
// a tool nothing happens.
void RestaurantUpgradableDetails::MarkIngredientUpgradeAnim(UpgradableSO* item) {
    if (auto* ingredient = dynamic_cast<IngredientSO*>(item)) {
        IngredientSO::MarkUpgraded(ingredient);
    } else if (auto* group = dynamic_cast<JoinUpgradablesSO*>(item); group && group->IsIngredient()) {
        for (UpgradableSO* member : group->Upgradables()) {
            if (auto* ingredient = dynamic_cast<IngredientSO*>(member)) IngredientSO::MarkUpgraded(ingredient);
        }
    }
}

// Ingredients and tools have separate recommended indexes in the panel, so the item's kind decides
// which one to ask. Without a panel, the index given to the last fill is used.
bool RestaurantUpgradableDetails::IsRecommended(const UpgradableSO* item, int index) const {
    if (!myController) return index == recommendedUpgradeIndex;
    const auto* group = dynamic_cast<const JoinUpgradablesSO*>(item);
    const bool ingredient = dynamic_cast<const IngredientSO*>(item) || (group && group->IsIngredient());
    return ingredient ? myController->IsRecommendedIngredient(index) : myController->IsRecommendedTool(index);
}

void RestaurantUpgradableDetails::UpgradeIngredient(bool payWithGems) {
    UpgradableSO* item = selectedUpgrade;
    NewPlayerData* record = Record();
    // Stops a press on an item at its maximum before any payment is tried.
    if (!item || !record || selectedUpgradeLevel >= item->MaxIngredientLevel()) return;
    const int price = At(item->levelUpCosts, selectedUpgradeLevel);
    PlayerInventoryData& inventory = record->Inventory();
    CoinTransaction paid = inventory.RemoveCoins(price, BUY_SOURCE::UpgradeKitchen, payWithGems);
    // When coins alone do not suffice, the same price is tried again with gems allowed, so the
    // caller need not know beforehand which way the payment will go.
    if (!paid.Success() && !payWithGems) {
        payWithGems = true;
        paid = inventory.RemoveCoins(price, BUY_SOURCE::UpgradeKitchen, true);
    }
    if (!paid.Success()) {
        Log::Info("RestaurantUpgradableDetails: not enough coins and gems for " + item->localizationKey);
        OnInsufficientGems.Raise(BUY_SOURCE::UpgradeKitchen);
        return;
    }
    PlayClip(tapClip);
    // Worked out before the details are refreshed, because that call overwrites
    // selectedUpgradeLevel. From level 2 the price is entry 2 of the costs and newLevel is 3;
    // after the refresh the stored level is 3 too.
    const int newLevel = selectedUpgradeLevel + 1;
    item->SetUpgradableLevel(newLevel);
    MarkIngredientUpgradeAnim(item);
    // Moves the view on to the next price, or to the maximum view when this was the last level.
    FillUpgradeDetails(item, selectedUpgradeIndex);
    PlayClip(upgradeClip);
    if (detailsAnim) detailsAnim->SetTrigger("Upgrade");
    Log::Info("RestaurantUpgradableDetails: " + item->localizationKey + " upgraded to level " +
              std::to_string(newLevel) + " for " + std::to_string(paid.CoinSpent()) + " coins and " +
              std::to_string(paid.GemSpent()) + " gems");
    // Reported before the button is updated: the panel looks for a new recommendation on the
    // selector's upgrade event, and a later report could compare the item with the next
    // recommendation.
    LogKitchenUpgrade(IsRecommended(item, selectedUpgradeIndex), item->localizationKey, newLevel, paid);
    if (FacebookManager* social = FacebookManager::Instance(); social && paid.GemSpent() > 0)
        social->LogSpendtGems(paid.GemSpent());
    if (UpgradableSelector* button = ButtonOf(selectedUpgradeIndex)) button->UpgradeIcon(item, selectedUpgradeIndex);
    // The amount is what was really taken in coins, which can be less than the price when gems
    // covered part of it.
    OnSpendCoins.Raise(paid.CoinSpent());
    // Saved last, after the payment and the new level are both in place.
    SaveRequests::Save(true);
}
