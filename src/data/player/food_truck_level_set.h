#pragma once
// What a truck record reads of the level set of its tour (the food truck's or the seasonal event's content,
// held by the root controller): the chain's length, its checkpoint and rewarded levels, and whether a
// definition was applied in this run. The event content implements it.

#include "data/save/play_fab_food_truck.h"

class FoodTruckLevelSet {
public:
    enum class FOODTRUCK_TYPE { NONE = 0, BASIC = 1, SEASONAL = 2 };
    // Where the definition last applied came from; a LOCAL one never replaces a PLAYFAB one.
    enum class STATE { NONE = 0, LOCAL = 1, PLAYFAB = 2 };

    virtual ~FoodTruckLevelSet() = default;

    // Levels of the chain, in play order.
    virtual int LevelCount() const = 0;
    // The level's event part marks it a checkpoint (plate) level.
    virtual bool IsCheckpointLevel(int level) const = 0;
    // The level's event part carries a reward.
    virtual bool HasReward(int level) const = 0;
    virtual STATE ConfiguredRemotely() const = 0;
    // The root controller sets it back to NONE when it is created, so only this run's definitions count.
    virtual void SetConfiguredRemotely(STATE state) = 0;
    // Applies a backend definition from `source` (NONE is ignored).
    virtual void ApplyRemoteConfig(const PlayFabFoodTruck& definition, STATE source) = 0;
};
