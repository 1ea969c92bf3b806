// The ratatouille kitchen's level manager.
#include "kitchen/ratatouille_game_manager.h"

RatatouilleGameManager::~RatatouilleGameManager() = default;
