// The continue offer's use and decline.
#include "ui/level/extra_chance_panel.h"

#include "core/game_controller.h"
#include "data/content/powerups.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/level_player_record.h"
#include "platform/engine/node.h"
#include "tutorial/tutorial_restaurant.h"

engine::StaticEvent<> ExtraChancePanel::OnExtraChanceUse;

void ExtraChancePanel::UseExtraChance() {
    GameController* controller = GameController::Instance.Get();
    GameManager* manager = GameManager::Instance.Get();
    if (!controller || !manager) return;
    if (controller->loseReason == LoseReason::Time) {
        manager->finishLevel = true;
        manager->AddTimeToLevel(kPowerUpTime, true);
        LevelPlayerRecord::RemovePowerup(POWERUPS::TIME, 1);
    } else if (controller->loseReason == LoseReason::Customers) {
        manager->finishLevel = true;
        manager->AddCustomerLevel(kPowerUpCustomers, true);
        LevelPlayerRecord::RemovePowerup(POWERUPS::CUSTOMERS, 1);
    } else {
        return;
    }
    OnExtraChanceUse.Raise();
    GetNode()->SetActive(false);
}

void ExtraChancePanel::ClosePanel() {
    if (tutorial && tutorial->GetNode()->ActiveInHierarchy()) return;
    if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    GetNode()->SetActive(false);
}
