#pragma once
// The level set of a truck tour: the food truck's and the seasonal event's chain of event levels, played in
// order, and the reward for finishing it. The backend's definition ("FoodTruck", "Christmas") retunes the levels
// and the rewards in memory; a definition kept in the save (LOCAL) never replaces one from the backend.

#include <string>
#include <vector>

#include "data/content/content_asset.h"
#include "data/player/food_truck_level_set.h"

class DailyLoginReward;
class LevelDifficultySO;
struct RemoteLevel;

class FoodTruckLevels : public ContentAsset, public FoodTruckLevelSet {
public:
    // The names the game's content gives the two sets.
    static constexpr const char* kFoodTruckAsset = "FoodTruckLevels";
    static constexpr const char* kSeasonalAsset = "SeasonalEvent";

    FOODTRUCK_TYPE foodtruckType = FOODTRUCK_TYPE::NONE;
    std::vector<LevelDifficultySO*> levels;  // each with an event part
    DailyLoginReward* finishReward = nullptr;
    STATE configuredRemotely = STATE::NONE;

    FOODTRUCK_TYPE FoodTruckType() const { return foodtruckType; }
    const std::vector<LevelDifficultySO*>& Levels() const { return levels; }
    DailyLoginReward* FinishReward() const { return finishReward; }

    int LevelCount() const override { return static_cast<int>(levels.size()); }
    bool IsCheckpointLevel(int level) const override;
    bool HasReward(int level) const override;
    STATE ConfiguredRemotely() const override { return configuredRemotely; }
    void SetConfiguredRemotely(STATE state) override { configuredRemotely = state; }
    // LOCAL is ignored once a PLAYFAB definition was applied; NONE is always ignored.
    void ApplyRemoteConfig(const PlayFabFoodTruck& definition, STATE source) override;

    // Level k applies record k (a refused record keeps that level as it was), then the new-ingredient flags are
    // refilled. Records past the set's levels are ignored with a warning.
    void ApplyRemoteLevels(const std::vector<RemoteLevel>& records);
    // Refills every level's newIngredients from the levels before it of the same restaurant.
    void CheckNewIngredients();
    // The finish reward's twelve numbers plus those of every level reward (what the seasonal panel shows).
    std::vector<int> GetAllRewards() const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

    static const std::vector<std::string>& FoodTruckTypeNames();
    static const std::vector<std::string>& StateNames();
};
