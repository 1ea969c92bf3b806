// The sashimi kitchen's level manager.
#include "kitchen/level/sashimi_game_manager.h"

SashimiGameManager::~SashimiGameManager() = default;
