#pragma once
// The player's progress through the content: a record per unlocked world (with its coins), each
// with its restaurant records, and the world, restaurant and level being shown or played. Records
// are matched to the content by index and keep a reference to their definitions.

#include <memory>
#include <utility>
#include <vector>

#include "data/player/world_data.h"
#include "data/player/game_event_level.h"
#include "platform/engine/event.h"

class WorldSettingsSO;
class RestaurantSO;
struct SerializablePlayerProgressData;

class PlayerProgressData {
public:
    // Raised with true when a level unlock is requested; the save manager saves on it.
    engine::Event<bool> OnUnlockLevel;

    // Fresh: no worlds, indexes 0.
    explicit PlayerProgressData(std::vector<WorldSettingsSO*> worldsSettings);
    // World record n is linked to definition n (none past the content).
    PlayerProgressData(const SerializablePlayerProgressData& stored, std::vector<WorldSettingsSO*> worldsSettings);
    PlayerProgressData(const PlayerProgressData&) = delete;
    PlayerProgressData& operator=(const PlayerProgressData&) = delete;
    // The stored progress when it passes its completeness test, else a fresh progress.
    static std::unique_ptr<PlayerProgressData> FromStored(const SerializablePlayerProgressData* stored,
                                                          std::vector<WorldSettingsSO*> worldsSettings);
    SerializablePlayerProgressData Serialize(bool local) const;

    const std::vector<std::unique_ptr<WorldData>>& Worlds() const { return worlds; }
    WorldData* World(int index) const;
    int CurrentWorldIndex() const { return currentWorldIndex; }
    int CurrentRestaurantIndex() const { return currentRestaurantIndex; }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    // Null when the current index is not a record.
    WorldData* CurrentWorldData() const;
    RestaurantData* CurrentRestaurantData() const;
    LevelData* CurrentLevelData() const;

    void SetCurrentIndexesToLastPossible();
    void SetCurrentWorldIndex(int worldIndex, bool createNewWorlds);
    void SetCurrentRestaurantIndex(int index) { currentRestaurantIndex = index; }
    void SetCurrentLevelIndex(int index) { currentLevelIndex = index; }

    // Worlds whose `available` flag is set, in the world list given at construction.
    int GetAvailableWorlds() const;
    void CheckUnlockWorld(int worldIndex);
    bool HasUnlockedWorld(int worldIndex) const { return worldIndex < static_cast<int>(worlds.size()); }
    int GetLastWorldUnlocked() const { return static_cast<int>(worlds.size()) - 1; }
    void InitializeWorldRestaurants(int count);
    void SetRestaurant(int restaurantIndex, const RestaurantSO* definition);
    void SetCurrentRestaurantToLastInWorld(int worldIndex);
    void PassCurrentLevel();
    void AddAttemptToCurrentLevel();

    LevelData* GetLevel(int world, int restaurant, int level) const;
    LevelData* GetLevel(int level) const;
    bool DidUnlockLevel(int world, int restaurant, int level) const;
    int GetStarsInLevel(int world, int restaurant, int level) const;
    int GetStarsInWorld(int world) const;
    int GetTotalStars() const;
    int GetLastLevelInRestaurant(int restaurant) const;
    int GetLastLevelInRestaurant(int world, int restaurant) const;
    int GetLastRestaurantUnlockedInWorld(int world) const;
    int GetCoins() const;
    int GetKeys() const { return GetKeys(currentWorldIndex); }
    int GetKeys(int world) const;
    void UpdateKeysInWorld(int world, const std::vector<RestaurantSO*>& definitions);
    void UpdateKeysInWorld(const std::vector<RestaurantSO*>& definitions);
    void SetRecountKeys(int world);
    void SetRecountKeys() { SetRecountKeys(currentWorldIndex); }
    std::pair<int, int> GetFarmLevelForRestaurant(int world, int restaurant) const;
    std::pair<int, int> GetFarmLevelForCurrent() const;
    void CheckIntegrity(int restaurantIndex, int totalLevels);
    int GetWorldDiffCompleted(int world) const;
    // For a timed game event of kind `gameEventType` (GAME_EVENT: -1 NONE, 0 PLATE, 1 DRINK,
    // 2 CUSTOMERS, 3 STREAK): a streak counts the first restaurant's next key level, others every level.
    GameEventLevel GetLevelForEvent(int gameEventType, bool completed, bool unlocked) const;
    void CallUnlockLevelEvent() { OnUnlockLevel.Raise(true); }
    int GetLevelsToFinishLastRestaurant() const;

private:
    const WorldSettingsSO* Definition(int world) const;

    std::vector<std::unique_ptr<WorldData>> worlds;
    int currentWorldIndex = 0;
    int currentRestaurantIndex = 0;
    int currentLevelIndex = 0;
    std::vector<WorldSettingsSO*> _worldsSettings;
};
