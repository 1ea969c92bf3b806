// The persistent root.
#include "core/game_controller.h"

#include "data/player/new_player_data.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"

engine::InstanceSlot<GameController> GameController::Instance;

GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::SetPlayerData(std::unique_ptr<NewPlayerData> data) {
    playerData = std::move(data);
}

void GameController::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(GetNode());
        return;
    }
    Instance.Set(this);
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
}

void GameController::OnDestroy() {
    Instance.ClearIf(this);
}
