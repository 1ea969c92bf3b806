// The festival's groups and rewards, their export to the backend's form and the remote definition.
#include "data/content/food_festival_so.h"

#include <algorithm>

#include "data/content/content_reader.h"
#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/food_festival_data.h"
#include "platform/device/log.h"

// Counts, exports and retunes the festival, whose levels lie in groups here but travel to and from
// the backend as one flat list. GetRemoteLevels and RemoteConfigLevels walk the groups in the same
// nested order, and the pairing of records with levels rests on that. RemoteConfig weighs the
// source of a definition against configuredRemotely, changes levels and rewards in place, then
// stores the source. Check holds the rewards against the milestones in FoodFestivalData.
int FoodFestivalSO::GroupLevelCount(int group) const {
    if (group < 0 || group >= GroupCount()) return 0;
    return static_cast<int>(foodFestivalLevels[static_cast<size_t>(group)].levels.size());
}

int FoodFestivalSO::GetNumberOfLevels() const {
    int total = 0;
    for (const auto& group : foodFestivalLevels) total += static_cast<int>(group.levels.size());
    return total;
}

// The index counts inside the level's own group, not across the festival: with groups of five, the
// second level of the third group answers 1. A level found in no group answers 0.
int FoodFestivalSO::GetLevelIndex(const LevelDifficultySO* level) const {
    for (const auto& group : foodFestivalLevels) {
        auto it = std::find(group.levels.begin(), group.levels.end(), level);
        if (it != group.levels.end()) return static_cast<int>(it - group.levels.begin());
    }
    return 0;
}

void FoodFestivalSO::RemoteConfig(const PlayFabFoodFestival& definition, STATE source) {
    if (source == STATE::NONE) return;
    // Only this order is barred. A PLAYFAB definition replaces a LOCAL one or an earlier PLAYFAB
    // one, and LOCAL may follow LOCAL.
    if (source == STATE::LOCAL && configuredRemotely == STATE::PLAYFAB) {
        Log::Info("Festival " + AssetName() +
                  ": the kept definition is ignored, the backend's was applied in this run");
        return;
    }
    RemoteConfigLevels(definition.levels);
    RemoteConfigRewards(definition.rewards.ToMatrix());
    // Stored even when records were missing or refused, so a partly applied PLAYFAB definition
    // still shuts out the kept one.
    configuredRemotely = source;
}

std::vector<std::vector<int>> FoodFestivalSO::GetRewardMatrix() const {
    std::vector<std::vector<int>> rows;
    for (const DailyLoginReward* reward : rewards) {
        // An empty slot still gives a row, filled with zeros, so row k stays the row of reward k
        // when RemoteConfigRewards reads the matrix.
        rows.push_back(reward ? reward->AsRewardArray() : std::vector<int>(DailyLoginReward::kCounts));
    }
    return rows;
}

std::vector<RemoteLevel> FoodFestivalSO::GetRemoteLevels(const std::vector<WorldSettingsSO*>& worlds) const {
    std::vector<RemoteLevel> records;
    for (const auto& group : foodFestivalLevels) {
        for (const LevelDifficultySO* level : group.levels) {
            if (level) records.push_back(level->AsRemoteLevel(worlds));
        }
    }
    return records;
}

void FoodFestivalSO::RemoteConfigLevels(const std::vector<RemoteLevel>& records) {
    // Group after group with no gaps, as GetRemoteLevels writes them.
    size_t next = 0;
    for (auto& group : foodFestivalLevels) {
        for (LevelDifficultySO* level : group.levels) {
            if (next < records.size() && level) level->ApplyRemoteLevel(records[next]);
            // Counts on after the records run out, so after the loops it holds the number of
            // levels for the warnings. With three groups of five and 12 records it ends at 15, and
            // the last three levels keep their tuning.
            ++next;
        }
    }
    if (records.size() < next) {
        Log::Warning("Festival " + AssetName() + ": " + std::to_string(records.size()) + " remote levels for " +
                     std::to_string(next) + " levels; the others keep their tuning");
    } else if (records.size() > next) {
        Log::Warning("Festival " + AssetName() + ": " + std::to_string(records.size()) + " remote levels for " +
                     std::to_string(next) + " levels; the extra ones are ignored");
    }
}

void FoodFestivalSO::RemoteConfigRewards(const std::vector<std::vector<int>>& rows) {
    if (rows.size() < rewards.size()) {
        Log::Warning("Festival " + AssetName() + ": " + std::to_string(rows.size()) + " reward rows for " +
                     std::to_string(rewards.size()) + " rewards; the others keep their counts");
    }
    // The shorter length bounds the loop: 4 rows for 5 rewards change the first four, and a sixth
    // row for 5 rewards is not read.
    size_t count = std::min(rows.size(), rewards.size());
    for (size_t k = 0; k < count; ++k) {
        if (rewards[k]) rewards[k]->RemoteConfig(rows[k]);
    }
}

void FoodFestivalSO::Read(ContentReader& r) {
    // Each entry of the list has a levels list of its own, so the lambda reads through the group's
    // reader g and not through r.
    r.List<FoodFestivalLevelDifficultySO>(
        "foodFestivalLevels", foodFestivalLevels,
        [](ContentReader& g, FoodFestivalLevelDifficultySO& group) { g.RefList("levels", group.levels); });
    r.RefList("rewards", rewards);
    r.Enum("configuredRemotely", configuredRemotely, FoodTruckLevels::StateNames());
}

void FoodFestivalSO::Check(ContentChecker& c) const {
    c.Require(!foodFestivalLevels.empty(), "foodFestivalLevels", "a festival needs at least one restaurant");
    c.Require(!rewards.empty(), "rewards", "a festival needs its milestone rewards");
    // Reward k is due at the k-th completed-level milestone; one the levels cannot reach would never be given.
    const std::vector<int>& milestones = FoodFestivalData::LevelsForReward();
    // The loop indexes milestones by reward number, so it may run only when there are at least as
    // many milestones as rewards.
    if (c.Require(rewards.size() <= milestones.size(), "rewards",
                  "the festival gives at most " + std::to_string(milestones.size()) + " rewards")) {
        for (size_t k = 0; k < rewards.size(); ++k) {
            c.Require(rewards[k] != nullptr, "rewards[" + std::to_string(k) + "]", "a reward is needed");
            // Milestones are held against the total over all groups. With 15 levels a reward due
            // at 15 passes and one due at 16 fails.
            c.Require(GetNumberOfLevels() >= milestones[k], "rewards[" + std::to_string(k) + "]",
                      "is due at " + std::to_string(milestones[k]) + " completed levels, the festival has " +
                          std::to_string(GetNumberOfLevels()));
        }
    }
    for (size_t g = 0; g < foodFestivalLevels.size(); ++g) {
        const auto& levels = foodFestivalLevels[g].levels;
        std::string group = "foodFestivalLevels[" + std::to_string(g) + "].levels";
        c.Require(!levels.empty(), group, "a festival restaurant needs at least one level");
        for (size_t k = 0; k < levels.size(); ++k) {
            std::string field = group + "[" + std::to_string(k) + "]";
            // An empty slot and a level without an event part both become null here, so one
            // message serves both, and the continue keeps the type test off a null part.
            const EventLevel* part = levels[k] ? levels[k]->eventLevel : nullptr;
            if (!c.Require(part != nullptr, field, "must be an event level (a variant with an eventLevel)")) continue;
            c.Require(part->Type() == EVENT_TYPE::FOOD_FESTIVAL, field,
                      part->AssetName() + " is not a FOOD_FESTIVAL level");
        }
    }
}
