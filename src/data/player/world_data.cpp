// World records.
#include "data/player/world_data.h"

#include <algorithm>

#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/stored_value_checks.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/log.h"

namespace {
// Builds a world's restaurant records from a stored form or by appending, and answers questions
// about the world by asking each record in turn. A restaurant's index is its position in the list,
// so records are only added at the end and single lookups go through one bounds-checked accessor.
// Totals such as stars and keys are summed on each call and not cached here. Coins live in the
// world itself and leave only when the balance covers them.
const RestaurantSO* DefinitionAt(const WorldSettingsSO* world, size_t index) {
    return world && index < world->restaurants.size() ? world->restaurants[index] : nullptr;
}
}  // namespace

WorldData::WorldData(PlayerProgressData* owner, const WorldSettingsSO* definition)
    : coins(0), _progress(owner), _wData(definition) {}

WorldData::WorldData(PlayerProgressData* owner, const SerializableWorldData& stored, const WorldSettingsSO* definition)
    : coins(StoredCount(stored.c, "coins of a world")),
      completedWorld(stored.w != 0),
      _progress(owner),
      _wData(definition) {
    // The stored list sets the count, not the definition: with 5 stored and 3 defined restaurants,
    // records 3 and 4 get a null definition.
    for (size_t n = 0; n < stored.r.size(); ++n) {
        const RestaurantSO* restaurant = DefinitionAt(definition, n);
        if (!restaurant)
            Log::Warning("Stored restaurant " + std::to_string(n) + " is beyond the content; kept unlinked");
        // Added even when unlinked, so later records keep their stored index and Serialize writes
        // this one back.
        restaurants.push_back(std::make_unique<RestaurantData>(owner, stored.r[n], restaurant));
    }
}

SerializableWorldData WorldData::Serialize(bool local) const {
    SerializableWorldData form;
    form.c = coins.Value();
    for (const auto& restaurant : restaurants) form.r.push_back(restaurant->Serialize(local));
    form.w = completedWorld ? 1 : 0;
    return form;
}

// The list owns the record; the pointer stays valid when the list grows, because each record has
// its own allocation.
RestaurantData* WorldData::Restaurant(int index) const {
    return index >= 0 && index < static_cast<int>(restaurants.size()) ? restaurants[index].get() : nullptr;
}

bool WorldData::RemoveCoins(int amount) {
    // An equal balance is enough: 50 coins cover 50 and leave 0, but not 51.
    if (coins.Value() < amount) return false;
    coins -= ProtectedInt(amount);
    return true;
}

int WorldData::GetLastRestaurantUnlocked() const {
    // Searching from the end makes the first hit the highest index, even if an earlier restaurant
    // has no level that counts.
    for (int r = static_cast<int>(restaurants.size()) - 1; r >= 0; --r) {
        if (restaurants[r]->GetLastLevelIndex() >= 0) return r;
    }
    return -1;
}

int WorldData::GetStarsInLevel(int restaurant, int level) const {
    if (RestaurantData* record = Restaurant(restaurant)) (void)record->GetStarsInLevel(level);
    return -1;
}

int WorldData::GetStarsInWorld() const {
    int stars = 0;
    for (const auto& restaurant : restaurants) stars += restaurant->GetRestaurantStars();
    return stars;
}

int WorldData::GetLastLevelInRestaurant(int restaurant) const {
    RestaurantData* record = Restaurant(restaurant);
    return record ? record->GetLastLevelIndex() : -1;
}

LevelData* WorldData::GetLevel(int restaurant, int level) const {
    RestaurantData* record = Restaurant(restaurant);
    return record ? record->GetLevel(level) : nullptr;
}

void WorldData::AppendRestaurant(const RestaurantSO* definition) {
    restaurants.push_back(std::make_unique<RestaurantData>(_progress, definition));
}

void WorldData::SetRestaurant(int restaurant, const RestaurantSO* definition) {
    if (restaurant < 0) return;
    while (restaurant >= static_cast<int>(restaurants.size())) AppendRestaurant(definition);
    // Runs for an existing record as well as a new one. With 2 records and index 4, records 2, 3
    // and 4 are appended, but only 4 is updated here.
    restaurants[restaurant]->UpdateRestaurantData(definition, true);
}

int WorldData::GetKeys() const {
    int sum = 0;
    for (const auto& restaurant : restaurants) sum += restaurant->Keys();
    return sum;
}

int WorldData::UpdateKeys(const std::vector<RestaurantSO*>& definitions) {
    int sum = 0;
    // Stops at the shorter list, so records past the definitions are neither updated nor counted
    // in the sum.
    for (size_t n = 0; n < definitions.size() && n < restaurants.size(); ++n) {
        sum += restaurants[n]->UpdateKeys(definitions[n]->restaurantLevels);
    }
    OnKeysUpdated.Raise(sum);
    return sum;
}

int WorldData::GetKeysLeftInWorld() const {
    int sum = 0;
    for (const auto& restaurant : restaurants) sum += restaurant->GetKeysLeftInRestaurant();
    return sum;
}

std::pair<int, int> WorldData::GetFarmLevelForRestaurant(int restaurant) const {
    RestaurantData* record = Restaurant(restaurant);
    return record ? record->GetFarmLevel() : std::make_pair(-1, -1);
}

int WorldData::GetWorldDiffCompleted() const {
    // Without this exit a world with no records would keep the starting 3 and look fully mastered.
    if (restaurants.empty() || restaurants[0]->GetLastLevelIndex() < 0) return -1;
    int lowest = 3;
    // A restaurant with no levels leaves the minimum as it was.
    for (const auto& restaurant : restaurants) {
        for (const auto& level : restaurant->Levels())
            lowest = std::min(lowest, static_cast<int>(level.LevelDifficulty()));
    }
    return lowest;
}

void WorldData::SetRecountKeys() {
    for (auto& restaurant : restaurants) restaurant->SetRecountKeys();
}

bool WorldData::AnyRestaurantRewardToGive() const {
    return std::any_of(restaurants.begin(), restaurants.end(), [](const std::unique_ptr<RestaurantData>& r) {
        return r->FullRestaurantReward() == RESTAURANT_REWARD::GIVING;
    });
}
