// The running level's manager.
#include "kitchen/game_manager.h"

// Publishes the manager as the running instance in Awake and withdraws it in OnDestroy.
engine::InstanceSlot<GameManager> GameManager::Instance;
engine::StaticEvent<Plate*> GameManager::OnPlateSell;

void GameManager::Awake() {
    Instance.Set(this);
}

void GameManager::OnDestroy() {
    Instance.ClearIf(this);
}
