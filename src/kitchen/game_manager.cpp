// The running level's manager.
#include "kitchen/game_manager.h"

engine::InstanceSlot<GameManager> GameManager::Instance;

void GameManager::Awake() {
    Instance.Set(this);
}

void GameManager::OnDestroy() {
    Instance.ClearIf(this);
}
