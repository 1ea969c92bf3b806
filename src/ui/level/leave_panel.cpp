// The leave window's quit.
#include "ui/level/leave_panel.h"

#include "kitchen/level/game_manager.h"

engine::StaticEvent<> LeavePanel::OnQuitGamePlay;

void LeavePanel::QuitGame() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    OnQuitGamePlay.Raise();
}
