// The sushi kitchen's level manager.
#include "kitchen/sushi_game_manager.h"

SushiGameManager::~SushiGameManager() = default;
