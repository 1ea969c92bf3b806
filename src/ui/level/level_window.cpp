// The level windows' shared helpers.
#include "ui/level/level_window.h"

#include "core/game_controller.h"
#include "core/window_closer.h"
#include "data/player/new_player_data.h"
#include "platform/engine/node.h"

// Gives the level's windows access to the player's record and to their nodes in a way that
// tolerates missing pieces. The record is fetched from the root controller on each call, not
// cached, so callers must test it for null.
NewPlayerData* LevelWindow::Record() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}

PlayerInventoryData* LevelWindow::Inventory() {
    NewPlayerData* record = Record();
    return record ? &record->Inventory() : nullptr;
}

void LevelWindow::Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void LevelWindow::Close(engine::Node* window) {
    if (!window) return;
    // The closer is used only while the window is really visible. Under a hidden parent the window
    // is switched off directly, so it does not come back when the parent is shown.
    if (auto* closer = window->GetComponent<WindowCloser>(); closer && window->ActiveInHierarchy()) {
        closer->CloseWindow();
    } else {
        window->SetActive(false);
    }
}
