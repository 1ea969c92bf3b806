// The player record.
#include "data/player/new_player_data.h"

NewPlayerData::NewPlayerData(std::vector<WorldSettingsSO*> worldsSettings)
    : progress(std::make_unique<PlayerProgressData>(std::move(worldsSettings))) {}
