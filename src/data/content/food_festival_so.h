#pragma once
// The food festival's content: one group of event levels per festival restaurant, played in order inside each
// group, and the milestone rewards given as the player completes levels (the last is the final reward). The
// backend's definition ("FoodFestival") retunes levels and rewards in memory; a definition kept in the save
// (LOCAL) never replaces one from the backend.

#include <vector>

#include "data/content/content_asset.h"
#include "data/player/food_festival_level_set.h"

class DailyLoginReward;
class LevelDifficultySO;
class WorldSettingsSO;
struct RemoteLevel;

// One festival restaurant's levels.
struct FoodFestivalLevelDifficultySO {
    std::vector<LevelDifficultySO*> levels;
};

class FoodFestivalSO : public ContentAsset, public FoodFestivalLevelSet {
public:
    // The name the game's content gives the festival.
    static constexpr const char* kFestivalAsset = "FoodFestival";

    std::vector<FoodFestivalLevelDifficultySO> foodFestivalLevels;
    std::vector<DailyLoginReward*> rewards;
    STATE configuredRemotely = STATE::NONE;

    const std::vector<FoodFestivalLevelDifficultySO>& FoodFestivalLevels() const { return foodFestivalLevels; }
    const std::vector<DailyLoginReward*>& Rewards() const { return rewards; }

    int GroupCount() const override { return static_cast<int>(foodFestivalLevels.size()); }
    int GroupLevelCount(int group) const override;
    int RewardCount() const override { return static_cast<int>(rewards.size()); }
    int GetNumberOfLevels() const override;
    int GetLevelIndex(const LevelDifficultySO* level) const override;
    STATE ConfiguredRemotely() const override { return configuredRemotely; }
    // LOCAL is ignored once a PLAYFAB definition was applied; NONE is always ignored.
    void RemoteConfig(const PlayFabFoodFestival& definition, STATE source) override;

    // One row of twelve numbers per reward.
    std::vector<std::vector<int>> GetRewardMatrix() const;
    // Every level of every group, group after group with no gaps, as remote records.
    std::vector<RemoteLevel> GetRemoteLevels(const std::vector<WorldSettingsSO*>& worlds) const;
    // Reads records in the order GetRemoteLevels writes them (record 5g + j for groups of five). A refused or
    // missing record keeps its level as it was; records past the levels are ignored with a warning.
    void RemoteConfigLevels(const std::vector<RemoteLevel>& records);
    // Reward k takes row k; rewards without a row keep their counts, with a warning.
    void RemoteConfigRewards(const std::vector<std::vector<int>>& rows);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};
