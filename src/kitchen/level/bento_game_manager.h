#pragma once
// The bento kitchen's level manager: a kind of its own for the scene; the set-up is every kitchen's.

#include "kitchen/level/game_manager.h"

class BentoGameManager : public GameManager {
public:
    ~BentoGameManager() override;
};
