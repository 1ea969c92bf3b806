// The freeze button.
#include "ui/level/freeze_power_up.h"

#include "data/content/power_up_prices_so.h"
#include "data/content/powerups.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/customers/customer_boost_effects.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Runs the freeze button: Start writes the stored count and hides the button while the boost is
// locked, and a press spends one boost through EnableFreeze. PlayFreeze does the actual work for
// both a press and the tutorial, and raises its event after the customers are paused.
engine::StaticEvent<> FreezePowerUp::OnFreezePowerUp;
engine::StaticEvent<> FreezePowerUp::OnFreezeTouch;

namespace {
void ShowCount(engine::Text* text, uint32_t count) {
    if (text) text->text = FormatNumber(static_cast<int64_t>(count), "00");
}
}  // namespace

void FreezePowerUp::Start() {
    NewPlayerData* record = LevelWindow::Record();
    ShowCount(freezeQuantiy, record ? record->Inventory().GetPowerup(POWERUPS::FREEZE) : 0);
    // The record, its progress and the price table are tested first, as the unlock check reads all
    // three; if one is absent, the button stays hidden.
    const bool unlocked =
        record && record->progress && so && (*so)[POWERUPS::FREEZE].IsUnlocked([record](int w, int r, int l) {
            return record->Progress().DidUnlockLevel(w, r, l);
        });
    GetNode()->SetActive(unlocked);
}

void FreezePowerUp::PlayFreeze() {
    if (engine::Node* effect = engine::Resources::Instantiate(customerFreeze, GetNode())) {
        if (auto* freeze = effect->GetComponent<CustomerFreeze>()) freeze->InitAnimation();
    }
    if (GameManager* manager = GameManager::Instance.Get()) manager->PauseCustomers();
    OnFreezePowerUp.Raise();
}

void FreezePowerUp::EnableFreeze() {
    GameManager* manager = GameManager::Instance.Get();
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    // Everything is checked before the stock is touched, so a press with no ready customers or an
    // empty stock costs nothing.
    if (manager && inventory && manager->AreCustomerReady() && inventory->GetPowerup(POWERUPS::FREEZE) > 0) {
        inventory->RemovePowerup(POWERUPS::FREEZE, 1u);
        PlayFreeze();
        ShowCount(freezeQuantiy, inventory->GetPowerup(POWERUPS::FREEZE));
        Log::Info("FreezePowerUp: customers frozen");
    }
    OnFreezeTouch.Raise();
}

void FreezePowerUp::TutorialPowerUp() {
    // Skips the stock, the check for ready customers and OnFreezeTouch.
    PlayFreeze();
}
