#pragma once
// The player's record of one restaurant: a record per level and per kitchen zone, the keys earned,
// the farm level offered for replay and the state of the restaurant-completed reward. It is
// repaired against the restaurant's definition when a world is entered.

#include <utility>
#include <vector>

#include "data/player/level_data.h"
#include "data/player/zone_data.h"

class PlayerProgressData;
class RestaurantSO;
class LevelSO;
struct SerializableRestaurantData;

enum class RESTAURANT_REWARD { NONE = 0, GIVING = 1, GIVEN = 2 };

class RestaurantData {
public:
    // Fresh and empty, keys 0. `definition` may be null for a record beyond the content.
    RestaurantData(PlayerProgressData* owner, const RestaurantSO* definition);
    // From the stored form, then repaired against the definition without unlocking levels.
    RestaurantData(PlayerProgressData* owner, const SerializableRestaurantData& stored, const RestaurantSO* definition);
    SerializableRestaurantData Serialize(bool local) const;

    // Empty lists, not upgraded, keys -1 (to recount), no farm level, no next key, reward NONE.
    void InitRestaurantData();

    const std::vector<LevelData>& Levels() const { return levels; }
    const std::vector<ZoneData>& Zones() const { return zones; }
    const RestaurantSO* Definition() const { return _rData; }
    int Keys() const { return keys; }
    bool RestaurantUpgraded() const { return restaurantUpgraded; }
    void SetRestaurantUpgraded() { restaurantUpgraded = true; }
    RESTAURANT_REWARD FullRestaurantReward() const { return fullRestaurantReward; }
    void SetFullRestaurantReward(RESTAURANT_REWARD reward) { fullRestaurantReward = reward; }
    int NextKeyLevelIndex() const { return nextKeyLevelIndex; }
    void SetNextKey(int index) { nextKeyLevelIndex = index; }
    int SelectedLevel() const { return selectedLevel; }
    void SetSelectedLevel(int index) { selectedLevel = index; }
    void SetRecountKeys() { keys = -1; }

    // The repair against the definition: missing level and zone records appended, optionally the
    // levels unlocked, keys and next key level recounted, a farm level drawn when there is none.
    void UpdateRestaurantData(const RestaurantSO* definition, bool unlockLevels);
    // The repair's unlock: never a plate level, raises no event.
    bool UnlockLevel(const RestaurantSO* definition, int index);
    // The unlock after a win: plate levels included; raises the owner's OnUnlockLevel.
    bool UnlockLevel(int index);

    // Keys earned on ticket difficulties the levels have passed; both store the count in Keys.
    int UpdateKeys(const std::vector<LevelSO*>& definitions);
    int GetKeys(const std::vector<LevelSO*>& definitions);
    int GetKeys();
    // The highest level below three stars with a key still to earn, else the lowest locked level
    // with a key, else -1.
    void UpdateNextKeyLevelIndex(const RestaurantSO* definition);
    // With at least 10 three-star levels, draws another one and a difficulty for replay.
    void CreateNewFarmLevel();
    // A win: one more star (attempts back to 0), or one more attempt at three stars.
    void PassLevel(int index);
    std::vector<int> CheckCompletedLevels() const;
    void AddAttemptToLevel(int index);

    int GetLastLevelIndex() const;
    int GetFirstAvailableLevelIndex() const;
    int GetNextUnlockLevel() const;
    // -1 for an index past the list.
    int GetDiffInLevel(int index) const;
    // Stars, a locked level counting 0; -1 for an index past the list.
    int GetStarsInLevel(int index) const;
    LevelData* GetLevel(int index);
    const LevelData* GetLevel(int index) const;
    int GetRestaurantStars() const;
    int GetKeysLeftInRestaurant() const { return static_cast<int>(levels.size()) - keys; }

    std::pair<int, int> GetFarmLevel() const { return farmLevel; }
    int GetCurrentRestaurantFarmLevel() const { return farmLevel.first; }
    int GetCurrentRestaurantFarmDiff() const { return farmLevel.second; }

    // Sets the levels' difficulties (0 or below also clears the attempts), appending missing ones.
    void ApplyLevelChanges(const std::vector<LEVEL_DIFFICULTY>& difficulties);
    // Drops level records from the end until at most totalLevels remain.
    void CheckIntegrity(int totalLevels);

    // Upgrade levels by zone; a zone past the list answers -1 or changes nothing.
    int GetIngredientLevel(int zone, int ingredient) const;
    void SetIngredientLevel(int zone, int ingredient, int level);
    int GetZoneToolLevel(int zone, int tool) const;
    void SetZoneToolLevel(int zone, int tool, int level);
    int GetZonePlateToolLevel(int zone) const;
    void SetZonePlateToolLevel(int zone, int level);

private:
    int Difficulty(int index) const { return static_cast<int>(levels[index].LevelDifficulty()); }

    std::vector<LevelData> levels;
    std::vector<ZoneData> zones;
    bool restaurantUpgraded = false;
    int keys = 0;
    std::pair<int, int> farmLevel{-1, -1};
    int nextKeyLevelIndex = -1;
    RESTAURANT_REWARD fullRestaurantReward = RESTAURANT_REWARD::NONE;
    int selectedLevel = 0;  // not stored
    PlayerProgressData* _progress = nullptr;
    const RestaurantSO* _rData = nullptr;
};
