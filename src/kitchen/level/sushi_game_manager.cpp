// The sushi kitchen's level manager.
#include "kitchen/level/sushi_game_manager.h"

SushiGameManager::~SushiGameManager() = default;
