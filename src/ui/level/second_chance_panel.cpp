// The second-chance window's use and decline.
#include "ui/level/second_chance_panel.h"

#include "core/game_controller.h"
#include "data/content/powerups.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/level_player_record.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "tutorial/tutorial_restaurant.h"

engine::StaticEvent<> SecondChancePanel::OnUseSecondChance;
engine::StaticEvent<> SecondChancePanel::OnExtraChanceUse;

void SecondChancePanel::UseExtraChance() {
    LevelPlayerRecord::RemovePowerup(POWERUPS::SECOND_CHANCE, 1);
    OnExtraChanceUse.Raise();
    StartRoutine(UseSecondChance());
    Log::Info("Extra chance panel");
}

engine::Routine SecondChancePanel::UseSecondChance() {
    OnUseSecondChance.Raise();
    co_await engine::Wait::Frames(3);
    if (GameController* controller = GameController::Instance.Get()) controller->loseReason = LoseReason::None;
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->finishLevel = true;
        ++manager->extraChance;
    }
    GetNode()->SetActive(false);
}

void SecondChancePanel::ClosePanel() {
    if (tutorial && tutorial->GetNode()->ActiveInHierarchy()) return;
    if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    GetNode()->SetActive(false);
}
