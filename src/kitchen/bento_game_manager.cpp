// The bento kitchen's level manager.
#include "kitchen/bento_game_manager.h"

BentoGameManager::~BentoGameManager() = default;
