#pragma once
// The sushi kitchen's level manager: a kind of its own for the scene; the set-up is every kitchen's.

#include "kitchen/level/game_manager.h"

class SushiGameManager : public GameManager {
public:
    ~SushiGameManager() override;
};
