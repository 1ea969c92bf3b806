// Worlds: linking their tree and routing remote tuning to one difficulty variant.
#include "data/content/world_settings_so.h"

#include "data/content/content_database.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/save/remote_level.h"
#include "platform/device/log.h"

// Links a world to its restaurants, passes remote tuning down to the difficulty it names, and
// checks that the world's key gates can be reached. Linking happens once per asset: the flag is
// set before the restaurants are linked, and later calls return at once. A world does not store
// its number; GameWorlds finds the worlds by name, and a world's index is its place in that list.
void WorldSettingsSO::InitWorldSettings() {
    if (linked) return;
    linked = true;
    for (size_t i = 0; i < restaurants.size(); ++i) restaurants[i]->InitRestaurantSettings(this, static_cast<int>(i));
}

bool WorldSettingsSO::ApplyRemoteLevel(const RemoteLevel& record) {
    // Logs the reason and gives back false, so each test below can refuse and leave in one
    // statement before any tuning is touched.
    auto refuse = [&](const std::string& why) {
        Log::Warning("Remote level refused for " + AssetName() + " (restaurant " + std::to_string(record.rs) +
                     ", level " + std::to_string(record.lvl) + ", difficulty " + std::to_string(record.df) +
                     "): " + why + "; the authored tuning stays");
        return false;
    };
    // Indices count from 0, and each test guards the lookup that follows it, so restaurant, level
    // and difficulty must be tested in this order.
    if (record.rs < 0 || record.rs >= static_cast<int>(restaurants.size())) return refuse("no such restaurant");
    const RestaurantSO* restaurant = restaurants[record.rs];
    if (record.lvl < 0 || record.lvl >= static_cast<int>(restaurant->restaurantLevels.size())) {
        return refuse("no such level");
    }
    const LevelSO* level = restaurant->restaurantLevels[record.lvl];
    if (record.df < 0 || record.df >= static_cast<int>(level->levelDifficulty.size())) {
        return refuse("no such difficulty");
    }
    // The difficulty has the last word: a record with valid indices can still come back false.
    return level->levelDifficulty[record.df]->ApplyRemoteLevel(record);
}

int WorldSettingsSO::ApplyRemoteLevels(const RemoteLevels& levels) {
    int applied = 0;
    // A refused record does not stop the rest: three records with one refused give 2.
    for (const RemoteLevel& record : levels.levels) applied += ApplyRemoteLevel(record) ? 1 : 0;
    return applied;
}

void WorldSettingsSO::Read(ContentReader& r) {
    r.Field("available", available);
    r.RefList("restaurants", restaurants);
}

void WorldSettingsSO::Check(ContentChecker& c) const {
    c.Require(!restaurants.empty(), "restaurants", "a world needs at least one restaurant");
    // A world after a gap is not found: with World0 and World2 but no World1, World2 gets -1 and
    // is reported.
    c.Require(GameWorldIndex(c.Database(), this) >= 0, "name",
              "worlds are named World0, World1, ... without gaps, in world order");
    CheckKeys(c);
}

// Keys are the world's gate and are never spent: a player who wins the key difficulties of the open restaurants in
// order must reach every gate. A dish level's gate is its place in the world (the level grid writes it so).
void WorldSettingsSO::CheckKeys(ContentChecker& c) const {
    int keys = 0;   // key difficulties of the open levels so far
    int place = 0;  // the next level's place in the world
    const RestaurantSO* previous = nullptr;
    for (size_t r = 0; r < restaurants.size(); ++r) {
        const RestaurantSO* restaurant = restaurants[r];
        // A skipped restaurant adds neither keys nor places, so the levels after it are numbered
        // as if it were not there.
        if (!restaurant || restaurant->restaurantUnderConstruction) continue;
        std::string field = "restaurants[" + std::to_string(r) + "]";
        const std::string& name = restaurant->AssetName();
        // At this point keys covers only the open restaurants before this one, so the first open
        // restaurant passes only if it asks for no keys.
        c.Require(restaurant->keysToUnlock <= keys, field,
                  name + " asks " + std::to_string(restaurant->keysToUnlock) +
                      " keys to open; the key difficulties of the open restaurants before it give " +
                      std::to_string(keys));
        if (previous) {
            // The comparison is with the last open restaurant, which need not be the one just
            // before it in the list. Equal amounts pass.
            c.Require(restaurant->keysToUnlock >= previous->keysToUnlock, field,
                      name + " asks fewer keys to open than " + previous->AssetName() + " before it");
        }
        previous = restaurant;
        for (size_t l = 0; l < restaurant->restaurantLevels.size(); ++l) {
            const LevelSO* level = restaurant->restaurantLevels[l];
            if (!level) continue;
            if (level->plateLevel) {
                std::string which = name + " level " + std::to_string(l + 1);
                // Four earlier levels with one key difficulty each give 4 keys, so a dish level at
                // place 4 passes. If one of them had none, place 4 would stand against 3 keys and
                // be reported.
                c.Require(place <= keys, field,
                          which + " is a dish level at place " + std::to_string(place) +
                              " of the world, so it opens with that many keys; the key difficulties before it give " +
                              std::to_string(keys));
                // The authored unlockKeys is tested apart from the place, so a dish level can be
                // reported for either or both.
                c.Require(level->unlockKeys <= keys, field,
                          which + " asks " + std::to_string(level->unlockKeys) +
                              " keys; the key difficulties before it give " + std::to_string(keys));
            }
            for (const LevelDifficultySO* difficulty : level->levelDifficulty) {
                // Counted after the level's own gate is tested, since keys won in a level cannot
                // help to open it. A level with two key difficulties adds 2.
                keys += difficulty && difficulty->ticketLevel ? 1 : 0;
            }
            ++place;
        }
    }
}

std::vector<WorldSettingsSO*> GameWorlds(const ContentDatabase& database) {
    std::vector<WorldSettingsSO*> worlds;
    // The number of worlds found so far is the next number to look for. The search ends at the
    // first missing name, so the position in the list equals the number in the name.
    while (auto* world = database.Get<WorldSettingsSO>("World" + std::to_string(worlds.size()))) {
        worlds.push_back(world);
    }
    return worlds;
}

int GameWorldIndex(const ContentDatabase& database, const WorldSettingsSO* world) {
    auto worlds = GameWorlds(database);
    for (size_t i = 0; i < worlds.size(); ++i) {
        // Worlds are matched by address, so the pointer must be the database's own asset and not a
        // copy.
        if (worlds[i] == world) return static_cast<int>(i);
    }
    return -1;
}
