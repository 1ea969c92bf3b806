#pragma once
// The player record and the world's keys as every piece of the world map reads them: through the root
// controller, null and 0 while there is none (a map built without a root in tests or before the launch).

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"

inline NewPlayerData* MapPlayer() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}

// The keys of the current world.
inline int WorldKeys() {
    NewPlayerData* player = MapPlayer();
    return player ? player->Progress().GetKeys() : 0;
}
