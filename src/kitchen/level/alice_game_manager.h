#pragma once
// The tea party's level manager: it plays levels of the tea party's own kind and closes the basket, toast and cake
// zones on levels that serve none of that dish; the drink zone is always open.

#include "kitchen/level/game_manager.h"

class AliceLevelSO;

class AliceGameManager : public GameManager {
public:
    // Scene.
    Zone* basquetZone = nullptr;
    Zone* toastZone = nullptr;
    Zone* cakeZone = nullptr;
    Zone* drinkZone = nullptr;

    AliceLevelSO* Level() const { return _currentLevel; }

    // Keeps the level as the tea party's kind; another kind ends the set-up with an error.
    void InitLevelData() override;
    // Every zone's set-up, then the zones of dishes the level leaves out are hidden.
    void InitZones() override;

private:
    AliceLevelSO* _currentLevel = nullptr;
};
