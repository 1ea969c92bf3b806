// The sashimi kitchen's level manager.
#include "kitchen/sashimi_game_manager.h"

SashimiGameManager::~SashimiGameManager() = default;
