// The continue offer for time or customers: its modes, its four ways on, the momentum offer and the decline.
#include "ui/level/extra_chance_panel.h"

#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "data/content/ads_placement_so.h"
#include "data/content/bundle_in_app.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/powerups.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/backend/play_fab_controller.h"
#include "online/social/facebook_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"
#include "shop/purchases/iap_manager.h"
#include "ui/common/balance_banner.h"
#include "ui/level/game_interface.h"
#include "ui/level/level_window.h"

engine::StaticEvent<> ExtraChancePanel::OnExtraChanceUse;

using LevelWindow::Show;

namespace {
GameController* Controller() {
    return GameController::Instance.Get();
}

// Without a controller the reason is None, which ReasonPowerUp reports as unknown, so the refresh
// and the boost, gem and pack buttons do nothing.
LoseReason CurrentReason() {
    GameController* controller = Controller();
    return controller ? controller->loseReason : LoseReason::None;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetPicture(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

// The text with its first "{0}" replaced.
std::string FillFirst(std::string text, const std::string& value) {
    // The 3 is the length of the marker: "x{0}" with "2" becomes "x2". A text without the marker
    // comes back unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Where the level stands, as the offer's reports name it (1-based).
std::vector<AnalyticsParameter> OfferParameters(const BundleInApp& bundle) {
    // The stored indices count from 0, so the first world is sent as 1 and a 0 means that no
    // progress was at hand. Difficulty and attempt also fall back to 0 without a current level.
    NewPlayerData* record = LevelWindow::Record();
    const PlayerProgressData* progress = record ? record->progress.get() : nullptr;
    const LevelData* level = progress ? progress->CurrentLevelData() : nullptr;
    return {{"World", progress ? progress->CurrentWorldIndex() + 1 : 0},
            {"Restaurant", progress ? progress->CurrentRestaurantIndex() + 1 : 0},
            {"Level", progress ? progress->CurrentLevelIndex() + 1 : 0},
            {"Difficulty", level ? static_cast<int>(level->LevelDifficulty()) : 0},
            {"Attempt", level ? level->Attempts() : 0},
            {"Product", bundle.Name()}};
}

// The boosts a momentum bundle grants: nothing else of it (its gems or minutes) is ever given.
void GrantMomentumBoosts(const BundleInApp& bundle) {
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    if (!inventory) return;
    // The position in the list is the POWERUPS value: counts of {0, 2} add two of the boost whose
    // value is 1 and leave the first alone.
    const std::vector<int>& counts = bundle.Powerups();
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) inventory->AddPowerup(static_cast<POWERUPS>(i), counts[i]);
    }
    Log::Info("ExtraChancePanel: momentum offer granted " + bundle.Name());
}

void ReportMomentumPurchase(const BundleInApp& bundle) {
    if (FirebaseManager* analytics = FirebaseManager::Instance()) {
        analytics->SendEvent("PurchaseMomentumOffer", OfferParameters(bundle));
        // The purchase manager marks the first purchase after this report.
        NewPlayerData* record = LevelWindow::Record();
        if (record && !record->FirstPurchase())
            analytics->SendEvent("FirstPurchaseMomentumOffer", OfferParameters(bundle));
    }
    if (FacebookManager* social = FacebookManager::Instance()) social->LogPurchase(bundle.Name());
}

// The store answers on later frames, by which time the level (and this window) may be gone: the purchase manager
// holds this stand-in, which still grants and reports what was paid for and hands the feedback to the window only
// while it exists.
class MomentumPurchase : public IIAPPanel {
public:
    // Must run before the store is given this object, since the answers carry a product and not
    // the offer. An empty panel is accepted: the calls below then work from the bundle alone.
    void Start(ExtraChancePanel* panel, const BundleInApp* offer) {
        window = panel;
        bundle = offer;
    }
    void GiveIAP(const StoreProduct& product) override {
        if (window) {
            window->GiveIAP(product);
        } else if (bundle) {
            GrantMomentumBoosts(*bundle);
        }
    }
    void SendAnalytic(const StoreProduct& product) override {
        if (window) {
            window->SendAnalytic(product);
        } else if (bundle) {
            ReportMomentumPurchase(*bundle);
        }
    }
    // With the window gone there is nothing to show, and the boosts are already in the inventory.
    void ShowFeedBack(const StoreProduct& product) override {
        if (window) window->ShowFeedBack(product);
    }

private:
    engine::Ref<ExtraChancePanel> window;
    const BundleInApp* bundle = nullptr;
};

MomentumPurchase& Purchase() {
    // Static, so the pointer handed to the store stays valid after the level and its window are
    // destroyed.
    static MomentumPurchase purchase;
    return purchase;
}

// The popup's reward slots (coins, gems, hearts, then the boosts with the cake between) by POWERUPS index.
constexpr int kRewardSlot[] = {3, 4, 5, 6, 7, 9, 11};
// Must stay above the largest slot in the map, 11, because ShowFeedBack writes to the reward list
// by those numbers. Slots 0 to 2, 8 and 10 have no boost mapped to them and stay 0.
constexpr int kRewardSlots = 12;
}  // namespace

void MomentumPowerUp::Init(int count, const std::string& sprite) {
    if (quantity) quantity->text = "x" + std::to_string(count);
    if (icon) icon->sprite = sprite;
}

// The decline helper gets its own copies of these pointers here, so a later change to the panel's
// fields does not reach it.
void ExtraChancePanel::Awake() {
    decline.panel = GetNode();
    decline.window = window;
    decline.breakStreakPanel = breakStreakPanel;
    decline.foodTruckCheckpointPanel = foodTruckCheckpointPanel;
    decline.foodTruckProgress = foodTruckProgress;
}

void ExtraChancePanel::OnEnable() {
    // Both flags belong to one showing: the first lets a single way on through, the second a
    // single offer report.
    continued = false;
    offerReported = false;
    Show(window, true);
    Show(breakStreakPanel, false);
    Show(foodTruckCheckpointPanel, false);
    bool known = false;
    const POWERUPS kind = ReasonPowerUp(known);
    NewPlayerData* record = LevelWindow::Record();
    // Decided once, as the window shows: the first time-out of a player who owns none is on the house.
    freeFirstUse = known && kind == POWERUPS::TIME && record && record->Inventory().GetPowerup(kind) == 0 &&
                   !record->FirstLoseTime();
    // The handler is in place before the preload starts, so a change in availability that the
    // preload brings about is not missed.
    SubscribeToRewardedPlacementAvailability();
    PreloadExtraChanceRewardeds();
    UpdatePanelState();
    // Buying gems or a boost changes what the window must offer while it is open, so each change
    // runs the full refresh again. The handlers capture this panel and are collected in one set,
    // which OnDisable drops as a whole; without that, every reopening would add another round of
    // them.
    if (PlayerInventoryData* inventory = LevelWindow::Inventory()) {
        inventoryChanges += inventory->OnGemsChanged.Add([this](bool) { UpdatePanelState(); });
        inventoryChanges += inventory->OnPowerUpsChanged.Add([this](bool) { UpdatePanelState(); });
    }
    inventoryChanges += Localization::onLanguageChanged.Add([this](SystemLanguage) { UpdatePanelState(); });
}

void ExtraChancePanel::OnDisable() {
    inventoryChanges.Reset();
    UnsubscribeFromRewardedPlacementAvailability();
}

// For a reason other than time or customers, known is false and the returned TIME is only a
// filler, so callers must test known before using the kind.
POWERUPS ExtraChancePanel::ReasonPowerUp(bool& known) const {
    const LoseReason reason = CurrentReason();
    known = reason == LoseReason::Time || reason == LoseReason::Customers;
    return reason == LoseReason::Customers ? POWERUPS::CUSTOMERS : POWERUPS::TIME;
}

int ExtraChancePanel::IndividualPrice(POWERUPS kind) const {
    return powerUpPrices ? (*powerUpPrices)[kind].GetIndividualPrice() : 0;
}

// All conditions must hold: the third attempt or later, none of the boost owned, and gems no
// higher than the pack's price. The limit is inclusive: with a pack at 50, a player holding 50
// gems still gets the offer and one holding 51 does not. Missing progress or prices mean no offer.
bool ExtraChancePanel::OfferDue(POWERUPS kind) const {
    NewPlayerData* record = LevelWindow::Record();
    if (!record || !record->progress || !powerUpPrices) return false;
    const LevelData* level = record->Progress().CurrentLevelData();
    // The offer's test reads the pack's price, though the gem button charges the single price.
    return level && level->Attempts() >= kOfferAttempts && record->Inventory().GetPowerup(kind) == 0 &&
           record->Inventory().Gems() <= (*powerUpPrices)[kind].Price();
}

void ExtraChancePanel::UpdatePanelState(bool /*changed*/) {
    bool known = false;
    const POWERUPS kind = ReasonPowerUp(known);
    // An unknown reason leaves every widget as it was.
    if (!known) return;
    const bool time = kind == POWERUPS::TIME;
    const std::string& picture = time ? addTime : addCustomers;
    const std::string description = Localization::GetString(time ? "AddTime.Description" : "AddCustomers.Description");
    SetText(panelTittle, Localization::GetString(time ? "AddTime.Tittle" : "AddCustomers.Tittle"));

    PlayerInventoryData* inventory = LevelWindow::Inventory();
    const uint32_t owned = inventory ? inventory->GetPowerup(kind) : 0;
    // The free use counts as owning one for the choice of mode, although the quantity text then
    // reads 0. Exactly one of the two boxes is shown.
    const bool useMode = owned > 0 || freeFirstUse;
    Show(useBoostGO, useMode);
    Show(buyBoostGO, !useMode);
    if (useMode) {
        SetPicture(useBoostIcon, picture);
        SetText(useDescriptionText, description);
        SetText(useQuantityText, FillFirst(Localization::GetString("ExtraChance.Quantity"),
                                           "<color=#DF2512>" + std::to_string(owned) + "</color>"));
    } else {
        SetPicture(buyBoostIcon, picture);
        SetText(buyDescriptionText, description);
        SetText(buyPriceText, std::to_string(IndividualPrice(kind)));
    }

    // Hidden first on each refresh and brought back below only if no offer takes its place.
    Show(loseStreakChef, false);
    if (!useMode && OfferDue(kind)) {
        const PlayFabController* backend = PlayFabController::Instance();
        // Players with any recorded spending ask for offer 1, the others for offer 0. The choice
        // is made afresh on each refresh, so the bundle goes back to null as soon as the player
        // owns the boost.
        const bool payer = backend && backend->GetTotalValueUSDFloat() > 0;
        GameController* controller = Controller();
        const InAppSO* shop = controller ? controller->InAppPurchases() : nullptr;
        bundle = shop ? shop->GetMomentumOffer(payer ? 1 : 0) : nullptr;
        // A catalogue with one offer serves payers with it too.
        if (!bundle && shop && payer) bundle = shop->GetMomentumOffer(0);
    } else {
        bundle = nullptr;
    }
    if (bundle) {
        UpdateMomentumOffer();
        Show(offerPanel, true);
    } else {
        Show(offerPanel, false);
        GameController* controller = Controller();
        // Needs at least two losses in a row. The number from the controller is appended to the
        // key, so 2 looks up "ExtraChance.PowerUpChef2".
        if (controller && controller->consecutiveLostCount > 1 && loseStreakChef) {
            Show(loseStreakChef, true);
            SetText(loseStreakChefText, Localization::GetString("ExtraChance.PowerUpChef" +
                                                                std::to_string(controller->GetLoseStreakChefText())));
        }
    }
    // The gems held show whenever none of the boost is owned, even while the free first use is offered.
    if (balanceBanner) {
        // Closed before the test, so a refresh after a boost was gained leaves the banner hidden,
        // while one with none owned opens it again for the current reason.
        balanceBanner->GetNode()->SetActive(false);
        if (owned == 0) balanceBanner->OpenBalanceBanner(time ? BUY_SOURCE::MoreTime : BUY_SOURCE::MoreClients);
    }
    UpdateRewardedButtonsVisibility();
}

void ExtraChancePanel::ClearOffer() {
    if (!contentPanel) return;
    // Runs from the last child to the first, so the indices still to visit stay valid whether a
    // destroyed child leaves the list at once or later.
    for (int i = contentPanel->ChildCount() - 1; i >= 0; --i) engine::Destroy(contentPanel->Child(i));
}

// Reads the bundle without a test: call it only with an offer chosen, as UpdatePanelState does.
void ExtraChancePanel::UpdateMomentumOffer() {
    GameController* controller = Controller();
    IAPManager* store = controller ? controller->InAppManager() : nullptr;
    SetText(offerBuyText, store ? store->GetLocalizedPriceString(bundle->Name()) : "-");
    // Filled again on every refresh: the row is emptied first so its items never pile up.
    ClearOffer();
    const std::vector<int>& counts = bundle->Powerups();
    // The bundle's list may be shorter than the enum; a boost beyond its end counts as 0 and gets
    // no item.
    auto count = [&counts](POWERUPS kind) {
        const size_t i = static_cast<size_t>(kind);
        return i < counts.size() ? counts[i] : 0;
    };
    bool first = true;
    // Fixes the order of the row: time, customers, second chance. With 2 time boosts, no customers
    // and 1 second chance the row becomes item "x2", plus, item "x1". The plus is placed before an
    // item and skipped for the first, so the row neither starts nor ends with one.
    for (const auto& [kind, sprite] : {std::pair<POWERUPS, const std::string*>{POWERUPS::TIME, &addTime},
                                       {POWERUPS::CUSTOMERS, &addCustomers},
                                       {POWERUPS::SECOND_CHANCE, &extraChance}}) {
        if (count(kind) <= 0 || !contentPanel) continue;
        if (!first && !plusOffer.empty()) engine::Resources::Instantiate(plusOffer, contentPanel);
        first = false;
        engine::Node* item = engine::Resources::Instantiate(momentumPowerUp, contentPanel);
        if (auto* shown = item ? item->GetComponent<MomentumPowerUp>() : nullptr) shown->Init(count(kind), *sprite);
    }
    // Once per opening, not on every refresh.
    if (offerReported) return;
    offerReported = true;
    Log::Info("ExtraChancePanel: momentum offer shown " + bundle->Name());
    if (FirebaseManager* analytics = FirebaseManager::Instance())
        analytics->SendEvent("ShowMomentumOffer", OfferParameters(*bundle));
}

// ------------------------------------------------------------------ videos

std::string ExtraChancePanel::RewardedPlacement(bool time) const {
    // Returns an empty name when the settings or placements are missing. The preload skips an
    // empty name and ShouldShowRewardedPlacement refuses it, so the button stays hidden.
    GameController* controller = Controller();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    if (!placements) return {};
    GameManager* manager = GameManager::Instance.Get();
    const bool eventLevel = manager && manager->currentLevel && manager->currentLevel->eventLevel;
    if (time) return eventLevel ? placements->InGameTenSecondsFoodTruck() : placements->InGameTenSeconds();
    return eventLevel ? placements->InGameOneCustomerFoodTruck() : placements->InGameOneCustomer();
}

void ExtraChancePanel::SubscribeToRewardedPlacementAvailability() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    // The flag keeps a second call from adding another handler. It stays false when there is no
    // ads manager, so the next opening tries again.
    if (!ads || _rewardedAvailabilitySubscribed) return;
    rewardedAvailability = ads->OnRewardedPlacementAvailabilityChanged.Add([this](const std::string& placement, bool) {
        // The names are worked out at each notice, not stored, so they follow the kind of level
        // being played. Notices for other placements are ignored.
        if (placement == TimeRewardedPlacement() || placement == CustomerRewardedPlacement())
            UpdateRewardedButtonsVisibility();
    });
    _rewardedAvailabilitySubscribed = true;
}

void ExtraChancePanel::UnsubscribeFromRewardedPlacementAvailability() {
    rewardedAvailability.Reset();
    _rewardedAvailabilitySubscribed = false;
}

void ExtraChancePanel::PreloadExtraChanceRewardeds() {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads || !ads->RewardedsEnabled()) return;
    // Both videos are loaded whatever the lose reason is; the choice between them is made when the
    // buttons are shown.
    for (const std::string& placement : {TimeRewardedPlacement(), CustomerRewardedPlacement()}) {
        if (!placement.empty()) ads->PreloadRewarded(placement);
    }
}

bool ExtraChancePanel::ShouldShowRewardedPlacement(const std::string& placement) const {
    if (placement.empty()) return false;
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    // Available and ready are separate answers from the ads manager, and the button needs both.
    return ads && ads->RewardedsEnabled() && ads->IsRewardedPlacementAvailable(placement) &&
           ads->IsRewardedPlacementReady(placement);
}

void ExtraChancePanel::SetRewardedActive(engine::Node* button, bool active) {
    // Touches the node only when its state differs, since availability notices and refreshes can
    // repeat the same answer.
    if (button && button->ActiveSelf() != active) button->SetActive(active);
}

void ExtraChancePanel::UpdateRewardedButtonsVisibility() {
    const LoseReason reason = CurrentReason();
    NewPlayerData* record = LevelWindow::Record();
    // The time video waits until the first time-out has been marked, so it does not compete with
    // the free first use. The customers' video has no such condition.
    const bool lessonGiven = record && record->FirstLoseTime();
    SetRewardedActive(timeRewarded, reason == LoseReason::Time && lessonGiven &&
                                        ShouldShowRewardedPlacement(TimeRewardedPlacement()));
    SetRewardedActive(customerRewarded,
                      reason == LoseReason::Customers && ShouldShowRewardedPlacement(CustomerRewardedPlacement()));
}

// ------------------------------------------------------------------ ways on

void ExtraChancePanel::Continue(bool time, bool fromPowerUp, float seconds, int customers) {
    // Set before the level is told, so whatever the calls below set off already finds this showing
    // used. Only one amount counts: with time true, 10 seconds and 1 customer, the level gets 10
    // seconds and the 1 is ignored. The boost and gem paths pass fromPowerUp as true, the video
    // path as false.
    continued = true;
    GameManager* manager = GameManager::Instance.Get();
    if (manager) {
        manager->finishLevel = true;
        if (time) {
            manager->AddTimeToLevel(seconds, fromPowerUp);
        } else {
            manager->AddCustomerLevel(customers, fromPowerUp);
        }
    }
    Log::Info(std::string("ExtraChancePanel: level goes on with ") +
              (time ? std::to_string(static_cast<int>(seconds)) + " s" : std::to_string(customers) + " customers"));
}

void ExtraChancePanel::UseExtraChance() {
    bool known = false;
    const POWERUPS kind = ReasonPowerUp(known);
    // One continue per showing: a second press while the window closes would spend again.
    if (!known || continued) return;
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    // Read again at the press, because the free use was decided at opening. If a boost was gained
    // since then, the stored one is spent and the first time-out is not marked here.
    const bool owned = inventory && inventory->GetPowerup(kind) > 0;
    if (!owned && !freeFirstUse) return;
    const bool time = kind == POWERUPS::TIME;
    Continue(time, true, kPowerUpTime, kPowerUpCustomers);
    if (owned) {
        inventory->RemovePowerup(kind, 1u);
        OnExtraChanceUse.Raise();
    } else if (NewPlayerData* record = LevelWindow::Record()) {
        // The free first time-out: nothing is spent, and the lesson may not have started yet, so mark it here.
        record->SetFirstLoseTime(true);
    }
    GetNode()->SetActive(false);
}

void ExtraChancePanel::BuyExtraChance() {
    bool known = false;
    const POWERUPS kind = ReasonPowerUp(known);
    if (!known || continued) return;
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    const BUY_SOURCE source = kind == POWERUPS::TIME ? BUY_SOURCE::MoreTime : BUY_SOURCE::MoreClients;
    // Short of gems: the inventory announces it (the level interface answers) and the window stays.
    if (!inventory || !inventory->RemoveGems(IndividualPrice(kind), source, true)) return;
    // Reached only once the gems are paid. They buy the same 30 seconds or 3 customers as a stored
    // boost, without a boost passing through the inventory, so OnExtraChanceUse is not raised.
    Continue(kind == POWERUPS::TIME, true, kPowerUpTime, kPowerUpCustomers);
    GetNode()->SetActive(false);
}

void ExtraChancePanel::OpenBuyBoostPack() {
    bool known = false;
    const POWERUPS kind = ReasonPowerUp(known);
    if (!known || continued) return;
    // Nothing is continued here, so the window's buttons still work when the player comes back
    // from the pack.
    if (GameInterface* ui = GameInterface::Instance.Get()) ui->OnInsufficientPowerUp(kind, false);
}

void ExtraChancePanel::TimeRewarded() {
    Rewarded(true);
}

void ExtraChancePanel::CustomersRewarded() {
    Rewarded(false);
}

void ExtraChancePanel::Rewarded(bool time) {
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    if (!ads || continued) return;
    // The video's callbacks run later, when the window may have been destroyed, so they hold a
    // reference they can test instead of a bare pointer.
    engine::Ref<ExtraChancePanel> panel(this);
    ads->ShowRewarded(
        [panel, time] {
            // Tested a second time because another way on may have been taken between the press
            // and the reward; a late reward then adds nothing.
            if (!panel || panel->continued) return;
            panel->Continue(time, false, rewardedTime, rewardedCustomers);
            panel->UpdateRewardedButtonsVisibility();
            panel->GetNode()->SetActive(false);
        },
        [panel] {
            // Grants nothing and leaves the window open; only the video buttons are brought up to
            // date.
            if (panel) panel->UpdateRewardedButtonsVisibility();
        },
        time ? TimeRewardedPlacement() : CustomerRewardedPlacement());
}

// ------------------------------------------------------------------ momentum offer

void ExtraChancePanel::BuyMomentumOffer() {
    GameController* controller = Controller();
    if (!bundle || !controller) return;
    engine::Ref<ExtraChancePanel> panel(this);
    // Copied before the connectivity check, since a refresh during the wait can set the member
    // back to null or to another offer.
    const BundleInApp* offer = bundle;
    controller->CheckInternet(
        [panel, offer](bool online) {
            GameController* root = GameController::Instance.Get();
            if (!root) return;
            if (online) {
                IAPManager* store = root->InAppManager();
                if (!store) return;
                Purchase().Start(panel.Get(), offer);
                store->BuyProductID(offer->Name(), &Purchase());
                return;
            }
            if (PopUpManager* popups = PopUpManager::Instance()) {
                popups->PromptPopUp(Localization::GetString("NoInternet.Title"),
                                    Localization::GetString("NoInternet.Desc"), [] {
                                        // The controller is looked up again when the player
                                        // answers the popup, as the earlier pointer may be stale
                                        // by then.
                                        if (GameController* again = GameController::Instance.Get())
                                            again->RestartGame();
                                    });
            }
        },
        this, true);
}

void ExtraChancePanel::GiveIAP(const StoreProduct& /*product*/) {
    // The grant refreshes the window, which then owns the boost and drops its offer: remember what was sold.
    sold = bundle;
    if (sold) GrantMomentumBoosts(*sold);
}

void ExtraChancePanel::SendAnalytic(const StoreProduct& /*product*/) {
    // Uses the remembered bundle, not the current one, which the grant's refresh has usually
    // cleared. It therefore relies on GiveIAP having run before it, and leaves the value in place
    // for the feedback.
    if (sold) ReportMomentumPurchase(*sold);
}

void ExtraChancePanel::ShowFeedBack(const StoreProduct& /*product*/) {
    Show(offerPanel, false);
    // Takes the sold bundle and clears it in one step, so a repeated call shows no second popup
    // and the next purchase starts clean. This must come after the report, which needs the value.
    const BundleInApp* shown = std::exchange(sold, nullptr);
    if (!shown) return;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups) return;
    // Only what the purchase granted: the bundle's boosts, never its gems or minutes.
    std::vector<int> rewards(kRewardSlots, 0);
    const std::vector<int>& counts = shown->Powerups();
    // Moves each count from its boost index to its popup slot: a count of 2 at index 5 goes to
    // slot 9. The loop stops at the shorter of the two lists, so a bundle with more than seven
    // entries does not read past the map.
    for (size_t i = 0; i < counts.size() && i < std::size(kRewardSlot); ++i) rewards[kRewardSlot[i]] = counts[i];
    popups->PromptRewardPopUp(Localization::GetString(shown->LocalizationString()), nullptr, nullptr, "",
                              GetNode()->Position(), rewards);
}
