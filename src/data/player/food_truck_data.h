#pragma once
// The player's progress through a truck tour: a chain of event levels played in order, checkpoints the player
// cannot fall back behind, reward boxes on some levels and a final reward. The same record serves the food
// truck and the seasonal event; its tour type picks the level set it reads. The maps and panels join with the
// truck features.

#include <string>
#include <vector>

#include "data/player/food_truck_level_set.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class RecordRoot;
class PlayerProgressData;
struct PlayFabFoodTruck;
struct SerializableFoodTruck;

class FoodTruckData {
public:
    using FOODTRUCK_TYPE = FoodTruckLevelSet::FOODTRUCK_TYPE;

    // Raised with true when a level is passed.
    engine::Event<bool> OnPassCurrentLevel;

    // No tour: type NONE, finished and final reward given, so nothing is offered. `root` holds the level sets.
    FoodTruckData(const PlayerProgressData* progress, const RecordRoot* root);
    // A kept definition text is applied to the level set as the local configuration first.
    FoodTruckData(const SerializableFoodTruck& stored, const PlayerProgressData* progress, const RecordRoot* root);
    FoodTruckData(const FoodTruckData&) = delete;
    FoodTruckData& operator=(const FoodTruckData&) = delete;
    virtual ~FoodTruckData() = default;
    // The definition text is kept only in the local copy.
    virtual SerializableFoodTruck Serialize(bool local) const;

    // The seasonal set for a SEASONAL tour, else the food truck's; none before the event content is loaded.
    const FoodTruckLevelSet* FoodTruckLevels() const;
    int CurrentLevel() const { return currentLevel; }
    const std::vector<bool>& GivenReward() const { return givenReward; }
    const std::vector<int>& Attempts() const { return attempts; }
    DateTime StartDate() const { return startDate; }
    DateTime EndDate() const { return endDate; }
    bool Finished() const { return finished; }
    bool IsNew() const { return isNew; }
    void SetIsNew(bool value) { isNew = value; }
    bool FinalRewardGiven() const { return finalRewardGiven; }
    void SetFinalRewardGiven(bool value) { finalRewardGiven = value; }
    const std::string& Json() const { return json; }
    int LevelBeforeLosing() const { return _lvlBeforeLosing; }
    int TrueCurrentLevel() const { return trueCurrentLevel; }
    FOODTRUCK_TYPE FoodtruckType() const { return foodtruckType; }

    // Same window: only the text is replaced; otherwise the tour restarts from the definition.
    void SetFoodTruckData(const PlayFabFoodTruck& definition);
    void ApplyFoodTruckData(const PlayFabFoodTruck& definition);
    bool SameStartEndDate(const PlayFabFoodTruck& definition) const;

    // Level 7 of the first restaurant has two stars or more.
    bool IsUnlocked() const;
    // Unlocked, configured in this run and strictly inside the window (local game time).
    bool IsAvailable() const;
    bool IsButtonAvailable() const;

    // The first level after the last checkpoint level passed; a seasonal tour never falls back.
    int GetCheckpoint() const;
    int GetCurrentLevelCheckpoint() const;
    int GetMinEnableLevel(const FoodTruckLevelSet* levels) const;
    int GetMinEnableLevel() const { return GetMinEnableLevel(FoodTruckLevels()); }
    int GetMaxEnableLevel() const;
    // Keeps the level being played aside and holds the checkpoint, so a save during the level resumes there.
    void CheaterProtection();
    void RestoreTrueCurrentLevel() { currentLevel = trueCurrentLevel; }
    void CurrentLevelToCheckpoint();
    void ResetLevelBeforeLosing() { _lvlBeforeLosing = -1; }
    bool ShouldShowAfterExtraChancePanel() const;

    void PassCurrentLevel();
    // One more failed or abandoned play of the current level.
    void LoseLevel();
    // The first passed rewarded level whose reward was not given; -1 when none.
    int CheckGiveReward() const;
    void RewardGiven();

private:
    // The root's level set of this tour type, which a kept definition is applied to.
    FoodTruckLevelSet* LevelSet() const;
    int CheckpointOf(int level, const FoodTruckLevelSet* levels) const;
    int LevelCount() const;

    int currentLevel = 0;
    std::vector<bool> givenReward;
    std::vector<int> attempts;
    DateTime startDate;
    DateTime endDate;
    bool isNew = false;
    bool finished = true;
    bool finalRewardGiven = true;
    std::string json;
    int _lvlBeforeLosing = -1;
    int trueCurrentLevel = 0;
    FOODTRUCK_TYPE foodtruckType = FOODTRUCK_TYPE::NONE;
    const PlayerProgressData* _progress = nullptr;
    const RecordRoot* _root = nullptr;
};
