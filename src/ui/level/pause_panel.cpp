// The pause window's resume and home routing.
#include "ui/level/pause_panel.h"

#include "data/content/level_difficulty_so.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "ui/level/food_truck_progress.h"
#include "ui/level/game_interface.h"
#include "ui/level/leave_panel.h"
#include "ui/level/level_warnings.h"
#include "ui/level/level_window.h"

using LevelWindow::Close;
using LevelWindow::Show;

// Routes the pause window's exits. Showing it re-arms the shade and hides the leave window and
// both warnings, so each pause starts from the same state. Home then picks one path: an event
// level shows the food-truck warning or quits through the leave window's own QuitButton, while
// another level shows the streak warning or the leave window. The two go-on handlers finish the
// path that a warning interrupted.
void PausePanel::OnEnable() {
    if (backgroundButton) backgroundButton->SetEnabled(true);
    Show(leavePanel ? leavePanel->GetNode() : nullptr, false);
    Show(breakStreakPanel, false);
    Show(foodTruckBreakPanel, false);
}

void PausePanel::ResumeButton() {
    // Time already runs: the window is closing from an earlier press.
    if (engine::Time::TimeScale() == 1) return;
    Log::Info("ResumeButton");
    // The shade stops reacting during the closing; OnEnable switches it back on at the next pause.
    if (backgroundButton) backgroundButton->SetEnabled(false);
    if (GameInterface* ui = GameInterface::Instance.Get()) ui->PauseGame();
    Close(GetNode());
}

void PausePanel::HomeButton() {
    GameManager* manager = GameManager::Instance.Get();
    const bool eventLevel = manager && manager->currentLevel && manager->currentLevel->eventLevel;
    if (eventLevel) {
        // A missing warning panel falls through to the direct quit, so Home still works.
        if (LevelWarnings::LossSendsFoodTruckBack() && foodTruckBreakPanel) {
            Log::Info("PausePanel: food-truck warning shown");
            Show(foodTruckBreakPanel, true);
            if (foodTruckProgress) foodTruckProgress->UpdateFoodTruckLevelsForExtraChancePanel();
        } else if (leavePanel) {
            leavePanel->QuitButton();
        }
        return;
    }
    // Without a manager or current level, eventLevel is false and Home takes this regular route.
    if (LevelWarnings::StreakCountsThisLevel() && breakStreakPanel) {
        Log::Info("PausePanel: streak warning shown");
        Show(breakStreakPanel, true);
        return;
    }
    Show(leavePanel ? leavePanel->GetNode() : nullptr, true);
}

void PausePanel::CloseBreakStreakAndOpenLeave() {
    Close(breakStreakPanel);
    Show(leavePanel ? leavePanel->GetNode() : nullptr, true);
}

void PausePanel::CloseFoodTruckBreakAndOpenLeave() {
    Close(foodTruckBreakPanel);
    Show(leavePanel ? leavePanel->GetNode() : nullptr, true);
}
