/*
 * Builds small restaurant and world definitions in memory, so progress tests need no content
 * files. One object creates and owns everything, and hands out raw pointers that the definitions
 * also use to refer to each other. Restaurants are made first and then passed into worlds. Two
 * helpers turn numbers into difficulties and a restaurant record back into numbers.
 */
#pragma once
// Content definitions built in code for progress tests: restaurants of n levels with chosen plate
// levels and key difficulties, one zone (a dish of two ingredients and two tools), and worlds.

#include <memory>
#include <set>
#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/egg_plate_data_so.h"
#include "data/content/zone_data_so.h"

// Must outlive every progress object built on its definitions, since those are reached through raw
// pointers. Each object sits behind its own unique_ptr, so growing the vectors does not move it
// and earlier pointers stay valid.
class TestContent {
public:
    // A restaurant of `levels` slots; `tickets` are the difficulty indexes that earn a key.
    RestaurantSO* Restaurant(int levels, std::set<int> plateLevels = {}, std::set<int> tickets = {2}) {
        auto restaurant = std::make_unique<RestaurantSO>();
        for (int l = 0; l < levels; ++l) {
            auto slot = std::make_unique<LevelSO>();
            slot->plateLevel = plateLevels.count(l) > 0;
            // Each slot gets three variants, indexes 0 to 2. With the default tickets of {2}, only
            // the third one earns a key.
            for (int d = 0; d < 3; ++d) {
                auto variant = std::make_unique<LevelDifficultySO>();
                variant->ticketLevel = tickets.count(d) > 0;
                // The raw pointer is taken before the move below, which leaves the local variable
                // empty.
                slot->levelDifficulty.push_back(variant.get());
                variants.push_back(std::move(variant));
            }
            restaurant->restaurantLevels.push_back(slot.get());
            slots.push_back(std::move(slot));
        }
        restaurant->zones.push_back(Zone());
        restaurants.push_back(std::move(restaurant));
        return restaurants.back().get();
    }
    // Stores the given pointers without taking ownership, so the restaurants have to come from a
    // TestContent that lives as long as the world is used.
    WorldSettingsSO* World(std::vector<RestaurantSO*> list, bool available = true) {
        auto world = std::make_unique<WorldSettingsSO>();
        world->available = available;
        world->restaurants = std::move(list);
        worlds.push_back(std::move(world));
        return worlds.back().get();
    }

private:
    // The dish and the zone are linked by raw pointer first and handed to their owners last,
    // because the locals are empty after the move.
    ZoneDataSO* Zone() {
        auto dish = std::make_unique<EggPlateDataSO>();
        for (int i = 0; i < 2; ++i) {
            ingredients.push_back(std::make_unique<IngredientSO>());
            dish->ingredients.push_back(ingredients.back().get());
        }
        auto zone = std::make_unique<ZoneDataSO>();
        zone->plate = dish.get();
        for (int t = 0; t < 2; ++t) {
            tools.push_back(std::make_unique<ToolSO>());
            zone->tools.push_back(tools.back().get());
        }
        dishes.push_back(std::move(dish));
        zones.push_back(std::move(zone));
        return zones.back().get();
    }

    std::vector<std::unique_ptr<LevelDifficultySO>> variants;
    std::vector<std::unique_ptr<LevelSO>> slots;
    std::vector<std::unique_ptr<RestaurantSO>> restaurants;
    std::vector<std::unique_ptr<WorldSettingsSO>> worlds;
    std::vector<std::unique_ptr<IngredientSO>> ingredients;
    std::vector<std::unique_ptr<ToolSO>> tools;
    std::vector<std::unique_ptr<EggPlateDataSO>> dishes;
    std::vector<std::unique_ptr<ZoneDataSO>> zones;
};

// Takes 0 for an open level and 1 to 3 for the stars. The cast is unchecked, so the caller has to
// stay within the enum's values.
inline LEVEL_DIFFICULTY D(int value) {
    return static_cast<LEVEL_DIFFICULTY>(value);
}

// Plain numbers let a whole restaurant be compared with one list: after a first opening, {0, -1,
// -1} is one open level followed by two locked ones.
inline std::vector<int> Difficulties(const RestaurantData& record) {
    std::vector<int> out;
    for (const auto& level : record.Levels()) out.push_back(static_cast<int>(level.LevelDifficulty()));
    return out;
}
