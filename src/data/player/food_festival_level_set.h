#pragma once
// What the festival record reads of the festival's content (held by the root controller): its groups of
// levels, its rewards, and whether a definition was applied in this run. The event content implements it.

#include "data/save/play_fab_food_festival.h"

class LevelDifficultySO;

class FoodFestivalLevelSet {
public:
    // Where the definition last applied came from; a LOCAL one never replaces a PLAYFAB one.
    enum class STATE { NONE = 0, LOCAL = 1, PLAYFAB = 2 };

    virtual ~FoodFestivalLevelSet() = default;

    // One group per festival restaurant.
    virtual int GroupCount() const = 0;
    virtual int GroupLevelCount(int group) const = 0;
    virtual int RewardCount() const = 0;
    // Levels of all groups.
    virtual int GetNumberOfLevels() const = 0;
    // The level's position inside the first group that holds it, 0 when none does.
    virtual int GetLevelIndex(const LevelDifficultySO* level) const = 0;
    virtual STATE ConfiguredRemotely() const = 0;
    // Applies a backend definition from `source` (NONE is ignored).
    virtual void RemoteConfig(const PlayFabFoodFestival& definition, STATE source) = 0;
};
