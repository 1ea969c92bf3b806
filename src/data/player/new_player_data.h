#pragma once
// The one record of everything the player owns and has done. For now it holds the progress tree;
// the other sub-records join it as they are built.

#include <memory>
#include <vector>

#include "data/player/player_progress_data.h"

class WorldSettingsSO;

class NewPlayerData {
public:
    std::unique_ptr<PlayerProgressData> progress;

    // A fresh record for a new player, over the game's world list.
    explicit NewPlayerData(std::vector<WorldSettingsSO*> worldsSettings);
    NewPlayerData(const NewPlayerData&) = delete;
    NewPlayerData& operator=(const NewPlayerData&) = delete;
};
