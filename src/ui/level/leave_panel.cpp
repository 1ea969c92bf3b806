// The leave window's pictures and its two buttons.
#include "ui/level/leave_panel.h"

#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/level/level_window.h"

void LeavePanel::OnEnable() {
    quitting = false;
    NewPlayerData* record = LevelWindow::Record();
    const bool infinite = record && record->EnergyData().HasInfiniteEnergy();
    if (infHat) infHat->SetActive(infinite);
    if (loseHat) loseHat->SetActive(!infinite);
}

void LeavePanel::QuitButton() {
    // A second press would give the level up twice (two losses counted).
    if (quitting) return;
    quitting = true;
    Log::Info("LeavePanel: leaving the level");
    if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    OnQuitGamePlay.Raise();
}

void LeavePanel::ResumeButton() {
    LevelWindow::Close(GetNode());
}
