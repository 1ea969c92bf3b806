#pragma once
// The ratatouille kitchen's level manager: the scene names its zones; the set-up is every kitchen's.

#include "kitchen/level/game_manager.h"

class RatatouilleGameManager : public GameManager {
public:
    // Scene.
    Zone* ratatouilleZone = nullptr;
    Zone* soleZone = nullptr;
    Zone* filetMignonZone = nullptr;
    Zone* musselsZone = nullptr;
    Zone* drinkZone = nullptr;

    ~RatatouilleGameManager() override;
};
