#pragma once
// The player's record of one world: its coin balance (coins are kept per world), a record per
// restaurant in restaurant order, and whether the world was marked completed.

#include <memory>
#include <utility>
#include <vector>

#include "data/player/restaurant_data.h"
#include "data/util/protected_int.h"
#include "platform/engine/event.h"

class PlayerProgressData;
class WorldSettingsSO;
class RestaurantSO;
struct SerializableWorldData;

class WorldData {
public:
    // Raised by UpdateKeys with the world's key total.
    engine::Event<int> OnKeysUpdated;

    // Fresh: no coins, no restaurants. `definition` may be null for a record beyond the content.
    WorldData(PlayerProgressData* owner, const WorldSettingsSO* definition);
    // From the stored form: restaurant n is linked to the definition's restaurant n (none past it).
    WorldData(PlayerProgressData* owner, const SerializableWorldData& stored, const WorldSettingsSO* definition);
    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;
    SerializableWorldData Serialize(bool local) const;

    const std::vector<std::unique_ptr<RestaurantData>>& Restaurants() const { return restaurants; }
    RestaurantData* Restaurant(int index) const;
    bool CompletedWorld() const { return completedWorld; }
    void CompleteWorld() { completedWorld = true; }
    const ProtectedInt& Coins() const { return coins; }
    const WorldSettingsSO* WorldSettings() const { return _wData; }

    // Coin balance changes raise nothing here: the inventory raises the coin event.
    void SetCoins(int value) { coins = ProtectedInt(value); }
    void AddCoins(int amount) { coins += ProtectedInt(amount); }
    // False, nothing changed, when the balance is short.
    bool RemoveCoins(int amount);

    int GetLastRestaurantUnlocked() const;
    // Always -1: the world map's search for the next new restaurant relies on that answer.
    int GetStarsInLevel(int restaurant, int level) const;
    int GetStarsInWorld() const;
    int GetLastLevelInRestaurant(int restaurant) const;
    LevelData* GetLevel(int restaurant, int level) const;
    // Appends records (linked to `definition`) up to index r, then repairs record r with unlocks.
    void SetRestaurant(int restaurant, const RestaurantSO* definition);
    // The restaurants' key fields as they are (a record marked for recount counts -1).
    int GetKeys() const;
    int UpdateKeys(const std::vector<RestaurantSO*>& definitions);
    int GetKeysLeftInWorld() const;
    std::pair<int, int> GetFarmLevelForRestaurant(int restaurant) const;
    // The lowest difficulty over every level: 3 when all have three stars, -1 with a locked one.
    int GetWorldDiffCompleted() const;
    void SetRecountKeys();
    bool AnyRestaurantRewardToGive() const;

    // Appends an empty record linked to the definition (no levels or zones, keys 0).
    void AppendRestaurant(const RestaurantSO* definition);

private:
    ProtectedInt coins;
    std::vector<std::unique_ptr<RestaurantData>> restaurants;
    bool completedWorld = false;
    PlayerProgressData* _progress = nullptr;
    const WorldSettingsSO* _wData = nullptr;
};
