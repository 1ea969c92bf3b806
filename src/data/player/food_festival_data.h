#pragma once
// The player's progress in the current food festival: completed levels per festival restaurant, the rewards
// handed out at 5, 10 and 15 completed levels, the festival's window and the backend's definition text (so the
// same festival can be set up again offline). The map joins with the festival features.

#include <string>
#include <utility>
#include <vector>

#include "data/player/food_festival_level_set.h"
#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class RecordRoot;
class LevelDifficultySO;
class PlayerProgressData;
struct PlayFabFoodFestival;
struct SerializableFoodFestivalData;

class FoodFestivalData {
public:
    // Raised with true by PassLevel.
    engine::Event<bool> OnPassCurrentLevel;

    // No festival: empty arrays and a window from the largest to the smallest date, so never available.
    // `root` holds the festival's content.
    FoodFestivalData(const PlayerProgressData* progress, const RecordRoot* root);
    // A kept definition text is applied to the content as the local configuration.
    FoodFestivalData(const PlayerProgressData* progress, const SerializableFoodFestivalData& stored,
                     const RecordRoot* root);
    FoodFestivalData(const FoodFestivalData&) = delete;
    FoodFestivalData& operator=(const FoodFestivalData&) = delete;
    virtual ~FoodFestivalData() = default;
    // The definition text is kept only in the local copy.
    virtual SerializableFoodFestivalData Serialize(bool local) const;

    const FoodFestivalLevelSet* FoodFestivalSO() const;
    const std::vector<int>& Levels() const { return levels; }
    const std::vector<bool>& RewardsGiven() const { return rewardsGiven; }
    DateTime StartDate() const { return startDate; }
    DateTime EndDate() const { return endDate; }
    const std::string& Json() const { return json; }
    bool IsNew() const { return isNew; }
    // Completed-level totals at which rewards 0, 1 and 2 become due.
    static const std::vector<int>& LevelsForReward();

    // The same window keeps the progress and refreshes the text; another window resets to the new festival.
    void Init(const PlayFabFoodFestival& definition);
    // One more completed level in that festival restaurant; an index outside the list is ignored.
    void PassLevel(int festivalRestaurant);
    // The highest due and not given reward; -1 when none is.
    int CheckGiveReward() const;
    // Marks the first reward not yet given.
    void RewardGiven();
    bool IsFinished() const;
    bool IsUnlocked() const;
    bool IsAvailable() const;
    int GetCompletedLevels() const;
    float GetPercentCompleted() const;
    float GetPercentCompletedBefore() const;
    // The leading given rewards.
    int GetNumOfRewardsGiven() const;
    // (festival restaurant, level) of the first level to play; (-1, -1) when all are done.
    std::pair<int, int> GetFirstPlayableLevel() const;
    int GetLevelIndex(const LevelDifficultySO* level) const;
    void NewPanelAccepted() { isNew = false; }
    std::string ToString() const;

private:
    FoodFestivalLevelSet* LevelSet() const;

    std::vector<int> levels;
    std::vector<bool> rewardsGiven;
    DateTime startDate = DateTime::MaxValue;
    DateTime endDate = DateTime::MinValue;
    std::string json;
    bool isNew = true;
    const PlayerProgressData* _progress = nullptr;
    const RecordRoot* _root = nullptr;
};
