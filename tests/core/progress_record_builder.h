#pragma once
// Player records for the progress-choice tests: worlds with their coins and each restaurant's level states, over
// as many available world definitions as the record needs.

#include <array>
#include <memory>
#include <vector>

#include "core/game_controller.h"
#include "data/content/world_settings_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"

struct WorldPlan {
    int coins = 0;
    std::vector<std::vector<LEVEL_DIFFICULTY>> restaurants;  // the level states of each restaurant record
};

class ProgressRecordBuilder {
public:
    ProgressRecordBuilder() {
        for (auto& world : worlds) world.available = true;
    }

    std::unique_ptr<NewPlayerData> Record(const std::vector<WorldPlan>& plan) {
        controller.worldSettings.clear();
        for (auto& world : worlds) controller.worldSettings.push_back(&world);
        auto record = std::make_unique<NewPlayerData>(&controller);
        for (size_t w = 0; w < plan.size(); ++w) {
            record->progress->SetCurrentWorldIndex(static_cast<int>(w), true);
            WorldData* world = record->progress->World(static_cast<int>(w));
            world->SetCoins(plan[w].coins);
            for (size_t r = 0; r < plan[w].restaurants.size(); ++r) {
                world->AppendRestaurant(nullptr);
                world->Restaurant(static_cast<int>(r))->ApplyLevelChanges(plan[w].restaurants[r]);
            }
        }
        return record;
    }

private:
    std::array<WorldSettingsSO, 4> worlds;
    // Never enters a scene: it only hands the world list to the record.
    GameController controller;
};
