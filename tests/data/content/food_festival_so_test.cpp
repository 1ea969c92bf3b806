// The festival's groups: where a level stands, how the backend's level list maps onto groups of any size, the
// reward rows, and the export.
#include "data/content/food_festival_so.h"

#include "data/content/daily_login_reward.h"
#include "data/content/food_festival_to_json.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/remote_level.h"
#include "event_content_fixture.h"

namespace {

using event_content::EventContentTest;
using STATE = FoodFestivalLevelSet::STATE;

// Groups and positions both count from 0. Group 1 holds 3 of the 5 levels, so group 0 holds the
// other 2, and F2c, the last level of group 1, stands at position 2.
TEST_F(EventContentTest, ALevelStandsAtItsPositionInItsGroup) {
    const FoodFestivalSO& festival = *Festival();
    EXPECT_EQ(festival.GroupCount(), 2);
    EXPECT_EQ(festival.GroupLevelCount(1), 3);
    // Index 2 is one past the last group; the count is then 0 rather than a failure.
    EXPECT_EQ(festival.GroupLevelCount(2), 0);
    EXPECT_EQ(festival.GetNumberOfLevels(), 5);
    EXPECT_EQ(festival.RewardCount(), 1);
    EXPECT_EQ(festival.GetLevelIndex(Level("F2c")), 2);
    EXPECT_EQ(festival.GetLevelIndex(Level("F1b")), 1);
    // 0 is also the position of a group's first level, so the result alone does not tell a caller
    // whether the level belongs to the festival.
    EXPECT_EQ(festival.GetLevelIndex(Level("T3")), 0);  // in no group
    EXPECT_EQ(festival.GetLevelIndex(nullptr), 0);
}

TEST_F(EventContentTest, RemoteLevelsAreReadGroupAfterGroupAsTheyAreWritten) {
    FoodFestivalSO& festival = *Festival();
    std::vector<RemoteLevel> records = festival.GetRemoteLevels(Worlds());
    ASSERT_EQ(records.size(), 5u);
    records[3].cwt = 44;  // F2b: the second level of the second group
    festival.RemoteConfigLevels(records);
    std::vector<float> waits;
    for (const char* level : {"F1a", "F1b", "F2a", "F2b", "F2c"}) waits.push_back(Level(level)->customersWaitTime);
    // The waits are listed in the order of the flat list: two levels of the first group, then
    // three of the second. Index 3 is therefore 2 + 1, and a record landing on the wrong level
    // would show 44 in another place.
    EXPECT_EQ(waits, (std::vector<float>{30, 29, 28, 44, 26}));

    // Two records now reach only F1a and F1b. F2b must keep the 44 from the first call, which
    // shows that a short list does not reset the levels behind it.
    records.resize(2);
    records[1].cwt = 55;
    festival.RemoteConfigLevels(records);
    EXPECT_FLOAT_EQ(Level("F1b")->customersWaitTime, 55);
    EXPECT_FLOAT_EQ(Level("F2b")->customersWaitTime, 44);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "2 remote levels for 5 levels; the others keep their tuning"));
}

TEST_F(EventContentTest, EachRewardTakesItsRowAndRewardsWithoutARowKeepTheirCounts) {
    FoodFestivalSO& festival = *Festival();
    // A row is filled up with zeros to twelve columns; the first column holds the coins.
    EXPECT_EQ(festival.GetRewardMatrix(), (std::vector<std::vector<int>>{{30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
    festival.RemoteConfigRewards({});
    EXPECT_EQ(festival.Rewards()[0]->Coins(), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "0 reward rows for 1 rewards"));
    // The first row replaces the whole reward, so its leading 0 wipes out the 30 coins and the
    // columns it lacks become 0. The second row has no reward to go to and is dropped.
    festival.RemoteConfigRewards({{0, 7}, {9}});
    EXPECT_EQ(festival.GetRewardMatrix(), (std::vector<std::vector<int>>{{0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_F(EventContentTest, TheFestivalExportIsADefinitionThatChangesNothingWhenApplied) {
    auto* exporter = Item<FoodFestivalToJSON>("Fest.Export");
    ASSERT_TRUE(exporter->FillJson());
    PlayFabFoodFestival definition;
    std::string error;
    ASSERT_TRUE(PlayFabFoodFestival::FromJsonText(exporter->json, definition, error)) << error;
    EXPECT_EQ(definition.levels.size(), 5u);
    EXPECT_EQ(definition.rewards.ToMatrix(), Festival()->GetRewardMatrix());
    std::vector<std::string> before;
    for (const char* level : {"F1a", "F1b", "F2a", "F2b", "F2c"}) before.push_back(RemoteText(level));
    Festival()->RemoteConfig(definition, STATE::PLAYFAB);
    std::vector<std::string> after;
    for (const char* level : {"F1a", "F1b", "F2a", "F2b", "F2c"}) after.push_back(RemoteText(level));
    EXPECT_EQ(after, before);
    // Unchanged levels would also result from a refused definition, so the recorded source proves
    // that this one was taken.
    EXPECT_EQ(Festival()->ConfiguredRemotely(), STATE::PLAYFAB);
}

}  // namespace
