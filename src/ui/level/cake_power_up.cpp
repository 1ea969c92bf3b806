// The cake button.
#include "ui/level/cake_power_up.h"

#include "core/game_controller.h"
#include "data/content/game_settings_so.h"
#include "data/content/piece_of_cake_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/customers/customer_boost_effects.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Handles the button press that spends one mini cake on a customer picked by the level manager,
// and the tutorial's cake that spends none. Both paths end in SendCake, which spawns the effect
// under this node and raises OnCakePowerUp. The tutorial path stamps blockPowerUp, and the paid
// path compares that stamp with game time before it spends.
engine::StaticEvent<> CakePowerUp::OnCakePowerUp;
engine::StaticEvent<> CakePowerUp::OnCakeTouch;

namespace {
void ShowCount(engine::Text* text, uint32_t count) {
    if (text) text->text = FormatNumber(static_cast<int64_t>(count), "00");
}
}  // namespace

void CakePowerUp::Start() {
    if (!so) {
        GameController* controller = GameController::Instance.Get();
        so = controller && controller->gameSettings ? controller->gameSettings->PieceOfCakeSO() : nullptr;
    }
    NewPlayerData* record = LevelWindow::Record();
    ShowCount(cakeQuantiy, record ? record->Inventory().Cakes() : 0);
    // A missing record, progress or content object counts as locked, so the button hides its own
    // node.
    const bool unlocked =
        record && record->progress && so &&
        record->Progress().DidUnlockLevel(so->UnlockWorld(), so->UnlockRestaurant(), so->UnlockLevel());
    GetNode()->SetActive(unlocked);
}

void CakePowerUp::SendCake(Customer* target) {
    if (engine::Node* effect = engine::Resources::Instantiate(customerCake, GetNode())) {
        if (auto* cake = effect->GetComponent<::CustomerCake>()) cake->InitCustomerCake(target);
    }
    OnCakePowerUp.Raise();
}

void CakePowerUp::CustomerCake() {
    GameManager* manager = GameManager::Instance.Get();
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    // Game time: the block after the tutorial's cake stands still while the level is paused.
    if (manager && inventory && manager->AreCustomerReady() && inventory->Cakes() > 0 &&
        engine::Time::Now() > blockPowerUp + kTutorialBlock) {
        // The target is found before the inventory is touched, so a press that finds no customer
        // costs no cake.
        if (Customer* target = manager->CustomerCake()) {
            inventory->RemoveCake();
            SendCake(target);
            ShowCount(cakeQuantiy, inventory->Cakes());
            Log::Info("CakePowerUp: cake sent");
        }
    }
    OnCakeTouch.Raise();
}

void CakePowerUp::TutorialPowerUp() {
    GameManager* manager = GameManager::Instance.Get();
    Customer* target = manager ? manager->CustomerCake() : nullptr;
    // Stamped even when no customer was found. A stamp of 12.0 refuses paid cakes up to and
    // including 14.0.
    blockPowerUp = engine::Time::Now();
    if (target) SendCake(target);
}
