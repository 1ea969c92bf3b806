// The second-chance window's offer, accept and decline.
#include "ui/level/second_chance_panel.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/powerups.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "ui/common/balance_banner.h"
#include "ui/level/level_window.h"

// Offers to continue a level lost to a broken restriction and carries out the accept. OnEnable
// fixes whether this showing is free, then UpdatePanelState chooses between using an owned or free
// chance and buying one, and repeats that whenever gems, power-ups or the language change.
// UseExtraChance follows the choice last displayed, pays for it and starts UseSecondChance, which
// lets the level go on and hides the window. Declining is left to the decline member, which Awake
// supplies with this window's panels.
engine::StaticEvent<> SecondChancePanel::OnExtraChanceUse;

using LevelWindow::Show;

namespace {
LoseReason CurrentReason() {
    GameController* controller = GameController::Instance.Get();
    // Without a controller the reason is None, which shows none of the three restriction pictures.
    return controller ? controller->loseReason : LoseReason::None;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

void SecondChancePanel::Awake() {
    // Copied once, so a reference assigned to this component after Awake doesn't reach decline.
    decline.panel = GetNode();
    decline.window = window;
    decline.breakStreakPanel = breakStreakPanel;
    decline.foodTruckCheckpointPanel = foodTruckCheckpointPanel;
    decline.foodTruckProgress = foodTruckProgress;
}

void SecondChancePanel::OnEnable() {
    accepted = false;
    Show(window, true);
    Show(breakStreakPanel, false);
    Show(foodTruckCheckpointPanel, false);
    // Decided once, as the window shows: what shows as free is what the accept charges.
    NewPlayerData* record = LevelWindow::Record();
    // Free requires both no chance in stock and a first use not yet marked. With 2 owned it is
    // false and the accept spends one of those, keeping the free use for later. It must be set
    // before UpdatePanelState, which reads it.
    freeFirstUse =
        record && record->Inventory().GetPowerup(POWERUPS::SECOND_CHANCE) == 0 && !record->FirstLoseSecondChance();
    UpdatePanelState();
    if (PlayerInventoryData* inventory = LevelWindow::Inventory()) {
        // The handlers capture this component, so their subscriptions are collected in
        // inventoryChanges and released in OnDisable. Without that, hidden windows would keep
        // refreshing and each new showing would add another set.
        inventoryChanges += inventory->OnGemsChanged.Add([this](bool) { UpdatePanelState(); });
        inventoryChanges += inventory->OnPowerUpsChanged.Add([this](bool) { UpdatePanelState(); });
    }
    inventoryChanges += Localization::onLanguageChanged.Add([this](SystemLanguage) { UpdatePanelState(); });
}

void SecondChancePanel::OnDisable() {
    inventoryChanges.Reset();
}

int SecondChancePanel::IndividualPrice() const {
    if (!powerUpPrices) return 0;
    return (*powerUpPrices)[POWERUPS::SECOND_CHANCE].GetIndividualPrice();
}

void SecondChancePanel::UpdatePanelState(bool /*changed*/) {
    const LoseReason reason = CurrentReason();
    // Any other reason leaves the title as it is and hides all three pictures.
    if (reason == LoseReason::CustomerCantGo) SetText(tittleText, Localization::GetString("LoseGame.CustomerCantGo"));
    if (reason == LoseReason::Garbage) SetText(tittleText, Localization::GetString("LoseGame.Garbage"));
    if (reason == LoseReason::NoBurn) SetText(tittleText, Localization::GetString("LoseGame.NoBurn"));
    Show(customers, reason == LoseReason::CustomerCantGo);
    Show(trash, reason == LoseReason::Garbage);
    Show(burn, reason == LoseReason::NoBurn);

    PlayerInventoryData* inventory = LevelWindow::Inventory();
    const uint32_t owned = inventory ? inventory->GetPowerup(POWERUPS::SECOND_CHANCE) : 0;
    // Owned 0 with the free use gives the accept layout; owned 0 without it gives the price and
    // the buy label. UseExtraChance branches on this same flag, so button and charge agree.
    usePowerUp = owned > 0 || freeFirstUse;
    Show(buyBanner, !usePowerUp);
    Show(quantityBanner, usePowerUp);
    if (balanceBanner) {
        if (usePowerUp) {
            balanceBanner->GetNode()->SetActive(false);
        } else {
            balanceBanner->OpenBalanceBanner(BUY_SOURCE::ExtraChance);
        }
    }
    if (usePowerUp) {
        SetText(quantityText, FormatNumber(static_cast<int64_t>(owned), "N0"));
        SetText(useButtonText, Localization::GetString("Button.Accept"));
    } else {
        SetText(buyPriceText, std::to_string(IndividualPrice()));
        SetText(useButtonText, Localization::GetString("Label.Buy"));
    }
    if (GetNode()->ActiveInHierarchy()) StartRoutine(ForceUpdate());
}

engine::Routine SecondChancePanel::ForceUpdate() {
    // Waits in real time, so the refresh also runs while game time is stopped. The banner is then
    // off for one frame and on again; overlapping refreshes each end by showing it.
    co_await engine::Wait::RealSeconds(0.1);
    Show(tittleBanner, false);
    co_await engine::Wait::NextFrame();
    Show(tittleBanner, true);
}

void SecondChancePanel::UseExtraChance() {
    // One accept per showing: a second press while the level resumes would spend again.
    if (accepted) return;
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    if (usePowerUp) {
        // Set before the stock changes, since a change notice can recompute usePowerUp and a
        // second press would then take the buying path.
        accepted = true;
        // An owned chance is spent first. OnExtraChanceUse is raised just for that case, not for
        // the free use or a purchase with gems.
        if (inventory && inventory->GetPowerup(POWERUPS::SECOND_CHANCE) > 0) {
            inventory->RemovePowerup(POWERUPS::SECOND_CHANCE, 1u);
            OnExtraChanceUse.Raise();
        } else if (NewPlayerData* record = LevelWindow::Record(); record && freeFirstUse) {
            // The first restriction loss is on the house; the lesson may not have started yet, so mark it here.
            record->SetFirstLoseSecondChance(true);
        }
        StartRoutine(UseSecondChance());
        Log::Info("Extra chance panel");
        return;
    }
    // Not enough gems: the inventory announces it (the level interface answers) and the window stays as it is.
    if (!inventory || !inventory->RemoveGems(IndividualPrice(), BUY_SOURCE::ExtraChance, true)) return;
    accepted = true;
    StartRoutine(UseSecondChance());
}

engine::Routine SecondChancePanel::UseSecondChance() {
    // Raised three frames before loseReason is cleared, so listeners can still read why the level
    // was lost.
    OnUseSecondChance.Raise();
    co_await engine::Wait::Frames(3);
    if (GameController* controller = GameController::Instance.Get()) controller->loseReason = LoseReason::None;
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->finishLevel = true;
        ++manager->extraChance;
    }
    Log::Info("SecondChancePanel: level goes on");
    // Hiding comes last because the routine runs on this component, and the level's state has to
    // be updated before the window goes.
    GetNode()->SetActive(false);
}
