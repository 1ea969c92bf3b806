// The restaurant window of the world map.
#include "ui/worldmap/restaurant_panel_controller.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/window_closer.h"
#include "data/content/ingredient_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/upgrades/restaurant_upgrades_tabs.h"
#include "ui/worldmap/upgrades/upgradable_selector.h"
#include "ui/worldmap/world_menu_controller.h"

// Opens the window of the restaurant the game controller holds as current and switches it between
// levels, ingredients and tools. SetRestaurant stores the selection and compares the keys, then
// OpenRestaurantPanel refreshes the recommendation if the restaurant changed, shows the node and
// picks the first section. The check leaves one index per list in the panel's fields, which feed
// the tab badges, the two recommendation events and the upgrade sections. While the panel is
// enabled, an upgrade event runs the check again. The selection must be set before a check or an
// icon refresh, since both read it.
engine::StaticEvent<int> RestaurantPanelController::OnInsufficientKeys;
engine::StaticEvent<int> RestaurantPanelController::OnRecommendedIngredientFound;
engine::StaticEvent<int> RestaurantPanelController::OnRecommendedToolFound;
engine::StaticEvent<> RestaurantPanelController::OnRestaurantUpgraded;

namespace {
// One list's recommendation: with an order, the first listed item below the level it asks for; without one, -2 as
// soon as an available item is below its maximum. `available` is cleared by every item still locked on the way.
// Only the ordered walk of the ingredients counts an item available one level before its unlock level
// (`earlyUnlock`); the tools and the unordered walks wait for the level itself.
int Recommend(const std::vector<UpgradableSO*>& items, const std::vector<UpgradeRecommendation>& order, int lastLevel,
              bool earlyUnlock, bool& available) {
    if (!order.empty()) {
        for (const UpgradeRecommendation& entry : order) {
            // An entry with an index outside the list or an empty slot is passed over without
            // touching `available`, so it does not by itself keep the restaurant from counting as
            // fully upgraded.
            if (entry.UpgradeIndex < 0 || entry.UpgradeIndex >= static_cast<int>(items.size()) ||
                !items[entry.UpgradeIndex]) {
                Log::Warning("RestaurantPanelController: the recommendation order names no item " +
                             std::to_string(entry.UpgradeIndex));
                continue;
            }
            const UpgradableSO* item = items[entry.UpgradeIndex];
            // With lastLevel 4 and unlockLevel 5, an ingredient passes (5 < 5 is false) while a
            // tool counts as locked (4 < 5).
            if ((earlyUnlock ? lastLevel + 1 : lastLevel) < item->unlockLevel) {
                available = false;
                continue;
            }
            // The order may name an item again with a higher level. With entries (0, 1), (1, 1),
            // (0, 3) and both items at level 1, the first two are met and the third returns index
            // 0.
            if (item->GetUpgradableLevel() < entry.UpgradeLevel) return entry.UpgradeIndex;
        }
        return -1;
    }
    // No order was given, so the walk can tell that something is left to upgrade but does not
    // single out an item.
    for (const UpgradableSO* item : items) {
        if (!item) continue;
        if (lastLevel < item->unlockLevel) {
            available = false;
            continue;
        }
        if (item->GetUpgradableLevel() < item->MaxIngredientLevel())
            return RestaurantPanelController::kSomethingToUpgrade;
    }
    return -1;
}

// Copies the pointers as base pointers in the same order, empty slots included, so an index into
// the result is also an index into the restaurant's own list.
template <class T>
std::vector<UpgradableSO*> AsUpgradables(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}
}  // namespace

// Both subscriptions capture this panel, so OnDisable has to drop them; a hidden panel then
// neither closes itself nor repeats the check.
void RestaurantPanelController::OnEnable() {
    fullRestaurant = RestaurantLevelsDetails::OnGiveFullRestaurantReward.Add([this] { CloseWindow(); });
    upgraded = UpgradableSelector::OnUpgradableUpgraded.Add([this] { CheckRecommendedUpgrade(); });
}

void RestaurantPanelController::OnDisable() {
    fullRestaurant.Reset();
    upgraded.Reset();
}

void RestaurantPanelController::CleanSelectableCallbacks() {
    OnRecommendedIngredientFound.Clear();
    OnRecommendedToolFound.Clear();
}

void RestaurantPanelController::CheckRecommendedUpgrade() {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* record = gc ? gc->PlayerData() : nullptr;
    RestaurantData* restaurant = record && record->progress ? record->Progress().CurrentRestaurantData() : nullptr;
    // Leaving here keeps the previous indexes and raises no event. A restaurant record also
    // implies that the game controller exists, which is why `gc` is used below without another
    // test.
    if (!selectedRestaurant || !restaurant) {
        Log::Warning("RestaurantPanelController: no restaurant to recommend an upgrade in");
        return;
    }
    const int lastLevel = restaurant->GetLastLevelIndex();
    // Both walks share this flag, so one locked item met in either list is enough to hold back the
    // fully upgraded state. A walk that stops early may leave it true, but then its result is not
    // -1 and `nothing` is false anyway.
    bool available = true;
    _ingredientUpgrade = Recommend(AsUpgradables(selectedRestaurant->GetAllIngredients()),
                                   selectedRestaurant->RecommendedIngredients(), lastLevel, true, available);
    _toolUpgrade = Recommend(AsUpgradables(selectedRestaurant->GetAllTools()), selectedRestaurant->RecommendedTools(),
                             lastLevel, false, available);
    // The badges are set by the first check after a change of restaurant. Later checks leave them
    // alone, so a badge hidden by opening its section does not return after an upgrade.
    if (_firstCheck) {
        SetIngredientUpgrade(_ingredientUpgrade != -1);
        SetToolUpgrade(_toolUpgrade != -1);
        _firstCheck = false;
    }
    Log::Info("RestaurantPanelController: recommended ingredient " + std::to_string(_ingredientUpgrade) + ", tool " +
              std::to_string(_toolUpgrade));
    // Both fields are already stored when the events go out, so a listener that asks
    // IsRecommendedIngredient or IsRecommendedTool gets the new answer.
    OnRecommendedIngredientFound.Raise(_ingredientUpgrade);
    OnRecommendedToolFound.Raise(_toolUpgrade);
    const bool nothing = _ingredientUpgrade == -1 && _toolUpgrade == -1;
    gc->NothingToUpgrade = nothing;
    // The stored flag makes this happen once per restaurant: it is set before the event is raised,
    // and later checks find it set.
    if (nothing && available && !restaurant->RestaurantUpgraded()) {
        restaurant->SetRestaurantUpgraded();
        Log::Info("RestaurantPanelController: restaurant fully upgraded");
        OnRestaurantUpgraded.Raise();
    }
}

void RestaurantPanelController::SetRestaurant(WorldMenuController* wmc, int flIndex, int restIndex) {
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->PlayerData() || !gc->currentRestaurant) {
        Log::Warning("RestaurantPanelController: no current restaurant to show");
        return;
    }
    m_wmc = wmc;
    // Compared before the selection is overwritten. Setting the same restaurant again keeps the
    // flag, so badges already dismissed stay hidden.
    if (selectedRestaurant != gc->currentRestaurant) _firstCheck = true;
    selectedRestaurant = gc->currentRestaurant;
    if (levelsSection) levelsSection->SetWorldMenuController(wmc);
    PlayerProgressData& progress = gc->PlayerData()->Progress();
    // A restaurant asking for 10 keys is refused at 9 and opens at 10. The selection above has
    // already changed by then, but neither the progress nor the shown panel is touched.
    if (progress.GetKeys() < selectedRestaurant->keysToUnlock) {
        OnInsufficientKeys.Raise(restIndex);
        return;
    }
    // The progress is told first, because the check and the tab icons read the current
    // restaurant's record from it.
    progress.SetRestaurant(restIndex, selectedRestaurant);
    OpenRestaurantPanel(flIndex, restIndex);
}

void RestaurantPanelController::OpenRestaurantPanel(int flIndex, int restIndex) {
    // Another restaurant than the one shown last: its own recommendation, with the old lists' listeners dropped.
    if (flIndex != firstlevelIndex) {
        // The listeners go before the check raises its events; in the opposite order the old
        // lists' buttons would be given an index that belongs to another restaurant.
        CleanSelectableCallbacks();
        CheckRecommendedUpgrade();
    }
    // Stored before a section is selected, because the levels fill is handed this index.
    firstlevelIndex = flIndex;
    GameController* gc = GameController::Instance.Get();
    ShowTabIcons(gc);
    // The panel is shown before its section starts, so that the section's routines may run on it.
    GetNode()->SetActive(true);
    // The lose window's Upgrade asked for the tools.
    if (gc && gc->openRestaurantShop && tools) {
        // The request is cleared on both paths, so it affects one opening and does not carry over
        // to the next.
        gc->openRestaurantShop = false;
        SelectToolsSection();
    } else {
        if (gc) gc->openRestaurantShop = false;
        SelectLevelSection();
    }
    if (titleText && m_wmc && restIndex >= 0 && restIndex < static_cast<int>(m_wmc->RestaurantsSO().size())) {
        // The key is copied into the function, so making the title again later needs neither the
        // map controller nor the index.
        LocalizedText::Set(titleText, [key = m_wmc->RestaurantsSO()[restIndex]->localizationKey] {
            return Localization::GetString(key);
        });
    }
}

void RestaurantPanelController::ShowTabIcons(const GameController* gc) {
    const WorldAssetBundleSO* art = gc ? gc->currentWorldAssetBundle : nullptr;
    NewPlayerData* record = gc ? gc->PlayerData() : nullptr;
    const RestaurantData* restaurant =
        record && record->progress ? record->Progress().CurrentRestaurantData() : nullptr;
    if (!art || !selectedRestaurant) return;
    // Without a record the level is -1, which still lets an item with unlock level 0 count as
    // open.
    const int lastLevel = restaurant ? restaurant->GetLastLevelIndex() : -1;
    // A tab shows the first item its section shows unlocked (the tiles' rule); with none, no picture.
    const auto show = [art, lastLevel](engine::Image* icon, const std::vector<UpgradableSO*>& items) {
        if (!icon) return;
        const auto open = std::find_if(items.begin(), items.end(), [lastLevel](const UpgradableSO* item) {
            // An item with unlock level 5 qualifies from last level 4 on.
            return item && lastLevel >= item->unlockLevel - 1;
        });
        icon->GetNode()->SetActive(open != items.end());
        if (open != items.end()) icon->sprite = art->GetSprite(*open, std::max(0, (*open)->GetUpgradableLevel()));
    };
    show(ingredientTabIcon, AsUpgradables(selectedRestaurant->GetAllIngredients()));
    show(toolTabIcon, AsUpgradables(selectedRestaurant->GetAllTools()));
}

void RestaurantPanelController::ShowSection(engine::Node* body, const std::vector<engine::Image*>& tab) {
    for (const std::vector<engine::Image*>* images : {&levelSectionImg, &ingredientSectionImg, &toolSectionImg}) {
        for (engine::Image* image : *images) {
            // The chosen tab is recognised by address, so callers must pass one of the three
            // member vectors itself; a copy with equal contents would leave all three tabs grey.
            if (image) image->color = images == &tab ? engine::Color::White() : nonSelectedColor;
        }
    }
    for (engine::Node* each : {levels, ingredients, tools}) {
        if (each) each->SetActive(each == body);
    }
}

void RestaurantPanelController::SelectLevelSection() {
    ShowSection(levels, levelSectionImg);
    GameController* gc = GameController::Instance.Get();
    if (levelsSection && gc && selectedRestaurant) {
        // The routine runs on the game controller, so its life is not tied to this panel's node.
        gc->StartRoutine(levelsSection->FillLevelsProgress(selectedRestaurant->restaurantLevels, firstlevelIndex,
                                                           findKey, _levelWithKey, _levelToSelect, _openForEvent));
    }
    // Cleared even when no fill could start, so an old key, event or level request cannot surface
    // in a later opening.
    findKey = _openForEvent = false;
    _levelWithKey = _levelToSelect = -1;
}

void RestaurantPanelController::SelectIngredientsSection() {
    // Opening the section counts as having seen the hint, so its badge goes away even if the
    // recommended item is not upgraded.
    SetIngredientUpgrade(false);
    ShowSection(ingredients, ingredientSectionImg);
    // The section fills its grid with the restaurant's items when it opens.
    if (auto* upgrades = GetNode()->GetComponent<RestaurantUpgradesTabs>())
        upgrades->ShowIngredients(_ingredientUpgrade);
}

void RestaurantPanelController::SelectToolsSection() {
    // Same rule as for the ingredients: the badge goes, while the recommended index stays and is
    // passed on.
    SetToolUpgrade(false);
    ShowSection(tools, toolSectionImg);
    if (auto* upgrades = GetNode()->GetComponent<RestaurantUpgradesTabs>()) upgrades->ShowTools(_toolUpgrade);
}

void RestaurantPanelController::SetIngredientUpgrade(bool available) {
    if (ingredientUpgrade) ingredientUpgrade->SetActive(available);
}

void RestaurantPanelController::SetToolUpgrade(bool available) {
    if (toolUpgrade) toolUpgrade->SetActive(available);
}

void RestaurantPanelController::CloseWindow() {
    // Without a closer the node is hidden directly, which also runs OnDisable; listeners of
    // OnWindowClose are told either way.
    if (windowCloser) {
        windowCloser->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
    OnWindowClose.Raise();
}
