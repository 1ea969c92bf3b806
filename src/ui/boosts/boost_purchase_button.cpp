// A boost's tile in the store.
#include "ui/boosts/boost_purchase_button.h"

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/pop_up_manager.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_reports.h"
#include "ui/widget_builders.h"

// Draws one boost's tile in its locked or unlocked look and hands out its packs for gems or for
// free. UpdateThis comes first: it stores the details, index, gem source and unlock result that
// the buying, description and caption methods read later. A press enters at BuyThis, which tries
// claim mode, then the lock, then payment; both ways of giving a pack end in Rewarded. A static
// event lets a tile that opens its description close the others.
engine::StaticEvent<> BoostPurchaseButton::OnShowInfoPanel;

namespace {
// Null without a controller or a player record; the count then reads as zero and no pack is bought
// or claimed.
PlayerInventoryData* Inventory() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    return record ? &record->Inventory() : nullptr;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void BoostPurchaseButton::Awake() {
    _anim = GetComponent<engine::Animator>();
}

void BoostPurchaseButton::OnEnable() {
    // The owned count can change while the tile is hidden, so the caption is set again on every
    // showing.
    UpdateYouHaveText(0);
    Show(infoPanel, false);
    shownSubscriptions += OnShowInfoPanel.Add([this] { HideInfoPanel(); });
}

void BoostPurchaseButton::OnDisable() {
    Show(feedback, false);
    for (engine::Node* p : particles) Show(p, false);
    // Only the timer ends here; the description itself is hidden by the next OnEnable, so the tile
    // never comes back with it open.
    if (hideInfoPanel.IsRunning()) StopRoutine(hideInfoPanel);
    shownSubscriptions.Reset();
}

std::string BoostPurchaseButton::UnlockRestaurantName() const {
    GameController* controller = GameController::Instance.Get();
    // The restaurant index is looked up in the first world's list. A missing controller, world or
    // restaurant gives an empty name.
    if (!controller || controller->worldSettings.empty() || !controller->worldSettings[0]) return {};
    const auto& restaurants = controller->worldSettings[0]->restaurants;
    const int index = powerup.UnlockRestaurant();
    if (index < 0 || index >= static_cast<int>(restaurants.size()) || !restaurants[index]) return {};
    return Localization::GetString(restaurants[index]->localizationKey);
}

void BoostPurchaseButton::UpdateThis(int index, const PowerupDetails& details, BUY_SOURCE source) {
    powerup = details;
    indexOfPowerup = index;
    buySource = source;
    if (price) price->text = std::to_string(details.Price());
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    // forceUnlock settles it before any record is read. Otherwise a missing record or missing
    // progress leaves the tile locked, and progress is tested first because the lambda calls
    // Progress().
    unlocked = forceUnlock || (record && record->progress && details.IsUnlocked([record](int w, int r, int l) {
                   return record->Progress().DidUnlockLevel(w, r, l);
               }));
    if (!unlocked) {
        if (powerupName) {
            LocalizedText::Set(powerupName, [] { return std::string("???"); });  // the name stays hidden
            powerupName->color = disableColor;
        }
        for (engine::Node* n : toDeactivateOnLocked) Show(n, false);
        for (engine::Node* n : toActivateOnLocked) Show(n, true);
        for (engine::Image* image : {lockIcon, background, topBanner}) {
            if (image) image->color = disableColor;
        }
        // Passed as a function, not a finished string, so the name can be looked up again when the
        // language changes.
        LocalizedText::Set(unlockResturant, [this] { return UnlockRestaurantName(); });
        if (unlockLevel) unlockLevel->text = "LVL " + std::to_string(details.UnlockLevelInRestaurant() + 1);
        return;
    }
    if (powerupName) {
        // The key is copied into the lambda, which outlives this call and so must not hold on to
        // the details reference.
        LocalizedText::Set(powerupName, [key = details.LocalizationString()] { return Localization::GetString(key); });
        powerupName->color = engine::Color::White();
    }
    // White also undoes the disabled colour left by an earlier locked set-up.
    for (engine::Image* image : {lockIcon, background, topBanner}) {
        if (image) image->color = engine::Color::White();
    }
    UpdateYouHaveText(0);
    if (amountToGive) amountToGive->text = "x" + std::to_string(details.AmountToGive());
    for (engine::Node* n : toDeactivateOnLocked) Show(n, true);
    for (engine::Node* n : toActivateOnLocked) Show(n, false);
}

// The inventory is read each time the text is built, while n stays as it was passed: with 5 owned
// and n = 2 the caption shows 3.
void BoostPurchaseButton::UpdateYouHaveText(int n) {
    LocalizedText::Set(youHave, [this, n] {
        PlayerInventoryData* inventory = Inventory();
        // Read with a bounds check: an index past the inventory owns none.
        const int owned = inventory ? static_cast<int>(inventory->GetPowerup(indexOfPowerup)) : 0;
        return WidgetBuilders::FillPlaceholders(Localization::GetString("ExtraChance.Quantity"),
                                                {"<color=#DF2512>" + std::to_string(owned - n) + "</color>"});
    });
}

void BoostPurchaseButton::Rewarded() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUiClip(dropMenuClip);
    if (_anim) _anim->SetTrigger("Reward");
    UpdateYouHaveText(0);
}

void BoostPurchaseButton::ClaimThis() {
    PlayerInventoryData* inventory = Inventory();
    // Without an inventory the claim is not marked as used, so a later press can still give the
    // pack.
    if (claimed || !inventory) return;
    claimed = true;
    inventory->AddPowerup(Boost(), powerup.AmountToGive());
    Log::Info("BoostPurchaseButton: claimed " + PowerupNames()[static_cast<size_t>(indexOfPowerup)]);
    Rewarded();
}

void BoostPurchaseButton::BuyThis() {
    // Tested before the lock and the price, so a lesson's pack is given even on a locked tile and
    // costs no gems.
    if (claimMode) {
        ClaimThis();
        return;
    }
    if (!unlocked) {
        if (PopUpManager* popups = PopUpManager::Instance()) {
            popups->PromptPopUp(Localization::GetString("Label.KeepPlaying"),
                                WidgetBuilders::FillPlaceholders(
                                    Localization::GetString("Label.ThisWillUnlock"),
                                    {std::to_string(powerup.UnlockLevelInRestaurant() + 1), UnlockRestaurantName()}));
        }
        return;
    }
    PlayerInventoryData* inventory = Inventory();
    // Short of gems: the inventory has announced it and the screen's interface answers.
    if (!inventory || !inventory->RemoveGems(powerup.Price(), buySource, true)) return;
    // Reached only after the gems were taken, so a failed payment gives no pack and sends no
    // report. The pack adds AmountToGive boosts, not one: with 2 owned and a pack of 3 the player
    // ends with 5.
    inventory->AddPowerup(Boost(), powerup.AmountToGive());
    BoostReports::LogBoostBuy(Boost());
    BoostReports::LogBuyPowerUp(Boost());
    BoostReports::LogStorePurchase(Boost());
    Log::Info("BoostPurchaseButton: bought " + PowerupNames()[static_cast<size_t>(indexOfPowerup)]);
    Rewarded();
}

void BoostPurchaseButton::ClaimMode(bool on) {
    Show(buyButton, !on);
    Show(claimButton, on);
    claimMode = on;
    // Cleared on every call, whether on or off, so each switch into claim mode allows one more
    // free pack.
    claimed = false;
}

void BoostPurchaseButton::HideInfoPanel() {
    Show(infoPanel, false);
    if (hideInfoPanel.IsRunning()) StopRoutine(hideInfoPanel);
}

void BoostPurchaseButton::ShowInfoPanel() {
    if (!infoPanel) return;
    // A second press on the same tile closes the description instead of starting its time again.
    if (infoPanel->ActiveSelf()) {
        HideInfoPanel();
        return;
    }
    // This tile listens too and hides its own panel, so the event must come before the panel is
    // shown; raised afterwards, it would close the description just opened. It also stops any
    // timer still running from before.
    if (OnShowInfoPanel.HasListeners()) OnShowInfoPanel.Raise();
    LocalizedText::Set(infoPanelText, [key = powerup.InfoString()] { return Localization::GetString(key); });
    infoPanel->SetActive(true);
    hideInfoPanel = StartRoutine(HideInfoPanelLater());
}

engine::Routine BoostPurchaseButton::HideInfoPanelLater() {
    co_await engine::Wait::Seconds(kInfoSeconds);
    Show(infoPanel, false);
}
