// The bento kitchen's level manager.
#include "kitchen/level/bento_game_manager.h"

BentoGameManager::~BentoGameManager() = default;
