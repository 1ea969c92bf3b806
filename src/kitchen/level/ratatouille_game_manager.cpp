// The ratatouille kitchen's level manager.
#include "kitchen/level/ratatouille_game_manager.h"

RatatouilleGameManager::~RatatouilleGameManager() = default;
