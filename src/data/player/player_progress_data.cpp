// The progress tree: current indexes, world unlocks and the queries across worlds.
#include "data/player/player_progress_data.h"

#include <algorithm>

#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/log.h"

namespace {
// Owns the world records and the current world, restaurant and level indexes, and answers most
// queries by finding a record with World() and passing the question on to it. A world's index is
// its position in worlds, so this code only appends records and fills every gap on the way to a
// higher index. An index without a record gives nullptr, which the queries turn into -1, 0, false
// or an empty result and the updates into no action. The setters for world and restaurant each
// change their own index only, so a caller that moves to another world must also see to the other
// two.
constexpr int kStreakEvent = 3;

// Names an event type for the log. The array is shifted by one because types start at -1: type -1
// reads names[0], and 3 reads names[4], "STREAK". Other values are printed as numbers.
std::string GameEventTypeName(int type) {
    static const char* const names[] = {"NONE", "PLATE", "DRINK", "CUSTOMERS", "STREAK"};
    return type >= -1 && type <= 3 ? names[type + 1] : std::to_string(type);
}
}  // namespace

PlayerProgressData::PlayerProgressData(std::vector<WorldSettingsSO*> worldsSettings)
    : _worldsSettings(std::move(worldsSettings)) {
    // With no world records yet, this leaves all three indexes at 0 and the current records null
    // until a world is created.
    SetCurrentIndexesToLastPossible();
}

PlayerProgressData::PlayerProgressData(const SerializablePlayerProgressData& stored,
                                       std::vector<WorldSettingsSO*> worldsSettings)
    : _worldsSettings(std::move(worldsSettings)) {
    if (stored.w) {
        for (size_t n = 0; n < stored.w->size(); ++n) {
            const WorldSettingsSO* definition = Definition(static_cast<int>(n));
            if (!definition)
                Log::Warning("Stored world " + std::to_string(n) + " is beyond the content; kept unlinked");
            // A world without a definition is still added, so Serialize writes its progress back
            // instead of losing it at the next save.
            worlds.push_back(std::make_unique<WorldData>(this, (*stored.w)[n], definition));
        }
    }
    // Must follow the loop, because the indexes are derived from the loaded records.
    SetCurrentIndexesToLastPossible();
}

std::unique_ptr<PlayerProgressData> PlayerProgressData::FromStored(const SerializablePlayerProgressData* stored,
                                                                   std::vector<WorldSettingsSO*> worldsSettings) {
    // The stored form is used only when it passes its own completeness check; otherwise the player
    // starts with no world records.
    if (stored && stored->IsNothingNull())
        return std::make_unique<PlayerProgressData>(*stored, std::move(worldsSettings));
    return std::make_unique<PlayerProgressData>(std::move(worldsSettings));
}

SerializablePlayerProgressData PlayerProgressData::Serialize(bool local) const {
    SerializablePlayerProgressData form;
    // Creates the list even when there are no worlds, so the constructor finds an empty list and
    // not a missing one.
    form.w.emplace();
    for (const auto& world : worlds) form.w->push_back(world->Serialize(local));
    return form;
}

const WorldSettingsSO* PlayerProgressData::Definition(int world) const {
    // An index outside the content gives nullptr, so callers must allow for a world that has no
    // definition.
    return world >= 0 && world < static_cast<int>(_worldsSettings.size()) ? _worldsSettings[world] : nullptr;
}

WorldData* PlayerProgressData::World(int index) const {
    return index >= 0 && index < static_cast<int>(worlds.size()) ? worlds[index].get() : nullptr;
}

WorldData* PlayerProgressData::CurrentWorldData() const {
    return World(currentWorldIndex);
}

RestaurantData* PlayerProgressData::CurrentRestaurantData() const {
    WorldData* world = CurrentWorldData();
    return world ? world->Restaurant(currentRestaurantIndex) : nullptr;
}

LevelData* PlayerProgressData::CurrentLevelData() const {
    RestaurantData* restaurant = CurrentRestaurantData();
    // Each of the three lookups passes a null on, so a missing world or restaurant ends as a null
    // level and callers need a single test.
    return restaurant ? restaurant->GetLevel(currentLevelIndex) : nullptr;
}

void PlayerProgressData::SetCurrentIndexesToLastPossible() {
    currentWorldIndex = 0;
    currentRestaurantIndex = 0;
    currentLevelIndex = 0;
    // back() below needs at least one world.
    if (worlds.empty()) return;
    currentWorldIndex = static_cast<int>(worlds.size()) - 1;
    int restaurant = worlds.back()->GetLastRestaurantUnlocked();
    if (restaurant >= 0) {
        currentRestaurantIndex = restaurant;
        // Relies on the unlocked index having a record, since the pointer is not tested. The max
        // turns a negative last level into level 0.
        currentLevelIndex = std::max(0, worlds.back()->Restaurant(restaurant)->GetLastLevelIndex());
    }
}

void PlayerProgressData::SetCurrentWorldIndex(int worldIndex, bool createNewWorlds) {
    // Creation is limited to the worlds the content marks available. With 3 available and 1
    // stored, asking for 2 appends records 1 and 2, so that position and index stay equal.
    if (createNewWorlds && worldIndex >= 0 && worldIndex < GetAvailableWorlds()) {
        while (worldIndex >= static_cast<int>(worlds.size())) {
            worlds.push_back(std::make_unique<WorldData>(this, Definition(worldIndex)));
        }
    } else if (worldIndex < 0 || worldIndex >= static_cast<int>(worlds.size())) {
        // An index that has no record falls back to the first world. An existing world stays
        // selectable even when it is beyond the available count.
        worldIndex = 0;
    }
    currentWorldIndex = worldIndex;
}

int PlayerProgressData::GetAvailableWorlds() const {
    int count = 0;
    // Null entries are skipped. Callers use the count as an upper limit for indexes, which fits a
    // list whose available worlds come first.
    for (const WorldSettingsSO* world : _worldsSettings) count += world && world->available ? 1 : 0;
    return count;
}

void PlayerProgressData::CheckUnlockWorld(int worldIndex) {
    if (worldIndex < 0 || worldIndex >= GetAvailableWorlds()) return;
    // Creates records like SetCurrentWorldIndex but leaves the current world as it is. For a world
    // that already exists the loop does not run, so repeated calls are harmless.
    while (worldIndex >= static_cast<int>(worlds.size())) {
        worlds.push_back(std::make_unique<WorldData>(this, Definition(worldIndex)));
    }
}

void PlayerProgressData::InitializeWorldRestaurants(int count) {
    WorldData* world = CurrentWorldData();
    if (!world) return;
    const WorldSettingsSO* definition = world->WorldSettings();
    // Starts after the existing records, so their progress is untouched: with 2 restaurants and a
    // count of 4, only 2 and 3 are appended. A smaller count removes nothing.
    for (int i = static_cast<int>(world->Restaurants().size()); i < count; ++i) {
        world->AppendRestaurant(
            definition && i < static_cast<int>(definition->restaurants.size()) ? definition->restaurants[i] : nullptr);
    }
}

void PlayerProgressData::SetRestaurant(int restaurantIndex, const RestaurantSO* definition) {
    // Stored without a range check and even when there is no current world; later lookups decide
    // whether it leads to a record.
    currentRestaurantIndex = restaurantIndex;
    if (WorldData* world = CurrentWorldData()) world->SetRestaurant(restaurantIndex, definition);
}

void PlayerProgressData::SetCurrentRestaurantToLastInWorld(int worldIndex) {
    WorldData* world = World(worldIndex);
    // The index belongs to the given world, while currentWorldIndex stays unchanged, so the two
    // match only if that world is or becomes the current one. It becomes -1 when the world has no
    // record.
    currentRestaurantIndex = world ? world->GetLastRestaurantUnlocked() : -1;
}

void PlayerProgressData::PassCurrentLevel() {
    if (RestaurantData* restaurant = CurrentRestaurantData()) restaurant->PassLevel(currentLevelIndex);
}

void PlayerProgressData::AddAttemptToCurrentLevel() {
    if (LevelData* level = CurrentLevelData()) level->SetAttempts(level->Attempts() + 1);
}

LevelData* PlayerProgressData::GetLevel(int world, int restaurant, int level) const {
    WorldData* record = World(world);
    return record ? record->GetLevel(restaurant, level) : nullptr;
}

LevelData* PlayerProgressData::GetLevel(int level) const {
    return GetLevel(currentWorldIndex, currentRestaurantIndex, level);
}

bool PlayerProgressData::DidUnlockLevel(int world, int restaurant, int level) const {
    LevelData* record = GetLevel(world, restaurant, level);
    // A level without a record counts as locked, so callers may ask about places the player has
    // not reached.
    return record && record->LevelDifficulty() != LEVEL_DIFFICULTY::LOCKED;
}

int PlayerProgressData::GetStarsInLevel(int world, int restaurant, int level) const {
    WorldData* record = World(world);
    // Here -1 tells a missing world apart from a level with 0 stars.
    return record ? record->GetStarsInLevel(restaurant, level) : -1;
}

int PlayerProgressData::GetStarsInWorld(int world) const {
    WorldData* record = World(world);
    return record ? record->GetStarsInWorld() : -1;
}

int PlayerProgressData::GetTotalStars() const {
    int stars = 0;
    // Sums over existing records only, so the -1 that GetStarsInWorld(int) gives for a missing
    // world cannot enter the total.
    for (const auto& world : worlds) stars += world->GetStarsInWorld();
    return stars;
}

int PlayerProgressData::GetLastLevelInRestaurant(int restaurant) const {
    return GetLastLevelInRestaurant(currentWorldIndex, restaurant);
}

int PlayerProgressData::GetLastLevelInRestaurant(int world, int restaurant) const {
    WorldData* record = World(world);
    return record ? record->GetLastLevelInRestaurant(restaurant) : -1;
}

int PlayerProgressData::GetLastRestaurantUnlockedInWorld(int world) const {
    WorldData* record = World(world);
    return record ? record->GetLastRestaurantUnlocked() : -1;
}

int PlayerProgressData::GetCoins() const {
    WorldData* world = CurrentWorldData();
    return world ? world->Coins().Value() : 0;
}

int PlayerProgressData::GetKeys(int world) const {
    WorldData* record = World(world);
    return record ? record->GetKeys() : 0;
}

void PlayerProgressData::UpdateKeysInWorld(int world, const std::vector<RestaurantSO*>& definitions) {
    if (WorldData* record = World(world)) record->UpdateKeys(definitions);
}

void PlayerProgressData::UpdateKeysInWorld(const std::vector<RestaurantSO*>& definitions) {
    UpdateKeysInWorld(currentWorldIndex, definitions);
}

void PlayerProgressData::SetRecountKeys(int world) {
    if (WorldData* record = World(world)) record->SetRecountKeys();
}

std::pair<int, int> PlayerProgressData::GetFarmLevelForRestaurant(int world, int restaurant) const {
    WorldData* record = World(world);
    return record ? record->GetFarmLevelForRestaurant(restaurant) : std::make_pair(-1, -1);
}

std::pair<int, int> PlayerProgressData::GetFarmLevelForCurrent() const {
    return GetFarmLevelForRestaurant(currentWorldIndex, currentRestaurantIndex);
}

void PlayerProgressData::CheckIntegrity(int restaurantIndex, int totalLevels) {
    WorldData* world = CurrentWorldData();
    // Works on the current world only; a missing world or restaurant is skipped.
    if (RestaurantData* restaurant = world ? world->Restaurant(restaurantIndex) : nullptr) {
        restaurant->CheckIntegrity(totalLevels);
    }
}

int PlayerProgressData::GetWorldDiffCompleted(int world) const {
    WorldData* record = World(world);
    return record ? record->GetWorldDiffCompleted() : -1;
}

GameEventLevel PlayerProgressData::GetLevelForEvent(int gameEventType, bool completed, bool unlocked) const {
    Log::Info("GetLevelForEvent - Type: " + GameEventTypeName(gameEventType) +
              ", Completed: " + (completed ? "True" : "False") + ", Unlocked: " + (unlocked ? "True" : "False"));
    // A finished or still locked event gets the default result, whatever its type, before any
    // level is searched.
    if (completed || !unlocked) return {};
    // Only the streak event points to a specific level; the other types get true with no world,
    // restaurant or level.
    if (gameEventType != kStreakEvent) return {true, -1, -1, -1};
    for (size_t w = 0; w < worlds.size(); ++w) {
        const auto& restaurants = worlds[w]->Restaurants();
        for (size_t r = 0; r < restaurants.size(); ++r) {
            // Searches worlds and then restaurants in ascending order and returns the first hit,
            // so an earlier restaurant with a key level left wins over later ones. -1 means that
            // restaurant has none to offer.
            int next = restaurants[r]->NextKeyLevelIndex();
            if (next != -1) return {false, static_cast<int>(w), static_cast<int>(r), next};
        }
    }
    return {};
}

int PlayerProgressData::GetLevelsToFinishLastRestaurant() const {
    if (worlds.empty()) return 0;
    const WorldData& world = *worlds.back();
    RestaurantData* restaurant = world.Restaurant(world.GetLastRestaurantUnlocked());
    if (!restaurant) return 0;
    // The last level index counts from 0, hence the extra - 1: with 40 levels and last index 11,
    // 12 are reached and 28 remain.
    return static_cast<int>(restaurant->Levels().size()) - restaurant->GetLastLevelIndex() - 1;
}
