// Restaurant records: repair against the content, unlocks, keys, the next key level, the farm
// level and the upgrade-level accessors.
#include "data/player/restaurant_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/player/player_progress_data.h"
#include "data/player/progress_definitions.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/random.h"

namespace {

// Builds restaurant records from stored difficulty lists and checks how they are repaired,
// unlocked, passed and queried. Stored puts the list into the serialized form with a zero attempt
// count per level, and the record is made from that form and a definition from TestContent. In the
// lists -1 is a locked level, 0 an open one without a star and 1 to 3 its stars. The tests then
// change the record and compare its difficulties, keys or answers. The record takes its owner as a
// pointer, so a test that passes one declares it before the record.
RestaurantData Stored(const RestaurantSO* definition, std::vector<int> d, PlayerProgressData* owner = nullptr) {
    SerializableRestaurantData form;
    form.d = std::move(d);
    form.a.assign(form.d.size(), 0);
    form.f = {-1, -1};
    return RestaurantData(owner, form, definition);
}

// The indexes in plateLevels are the levels that the repair must leave locked even when the level
// before them has a star.
struct RepairCase {
    const char* name;
    std::vector<int> stored;
    std::set<int> plateLevels;
    std::vector<int> repaired;  // after the repair with unlocks
};

class RepairTest : public ::testing::TestWithParam<RepairCase> {};

// Repair opens a locked level when the one before it has at least one star. {2, 1} is first filled
// up to {2, 1, -1, -1}; level 2 then opens because level 1 has a star, and level 3 stays at -1
// because level 2 has just reached 0.
TEST_P(RepairTest, AppendsMissingLevelsAndUnlocksWhatTheStarsOpen) {
    TestContent content;
    RestaurantSO* definition = content.Restaurant(4, GetParam().plateLevels);
    RestaurantData record = Stored(definition, GetParam().stored);
    // These sizes are checked before the repair call, so the constructor itself must have filled
    // in the levels, the zone and its two ingredients from the definition.
    EXPECT_EQ(record.Levels().size(), 4u);
    EXPECT_EQ(record.Zones().size(), 1u);
    EXPECT_EQ(record.Zones()[0].plate.ingredients.size(), 2u);
    // The true asks for the unlocks as well; without them the appended levels would have no reason
    // to leave -1.
    record.UpdateRestaurantData(definition, true);
    EXPECT_EQ(Difficulties(record), GetParam().repaired);
}

// NewRecord shows that level 0 opens with no level before it to earn a star. In WonLevelsStay
// level 2 is a plate level that already has stars, and the repair must not lock it again.
INSTANTIATE_TEST_SUITE_P(Progress, RepairTest,
                         ::testing::Values(RepairCase{"NewRecord", {}, {}, {0, -1, -1, -1}},
                                           RepairCase{"StarOpensTheNext", {2, 1}, {}, {2, 1, 0, -1}},
                                           RepairCase{"NoStarKeepsItLocked", {2, 0}, {}, {2, 0, -1, -1}},
                                           RepairCase{"PlateLevelNeedsKeys", {2, 1}, {2}, {2, 1, -1, -1}},
                                           RepairCase{"WonLevelsStay", {3, 3, 2, 1}, {2}, {3, 3, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RestaurantDataTest, UnlockAfterAWinOpensPlateLevelsAndAlwaysRaisesTheEvent) {
    TestContent content;
    RestaurantSO* definition = content.Restaurant(3, {1});
    PlayerProgressData owner({});
    int raised = 0;
    // The handler adds up the true values, so the total tells how many calls raised the event with
    // true, whatever those calls returned.
    auto sub = owner.OnUnlockLevel.Add([&](bool value) { raised += value ? 1 : 0; });
    RestaurantData record = Stored(definition, {1, -1, -1}, &owner);
    EXPECT_FALSE(record.UnlockLevel(definition, 1));  // the repair's rule skips plate levels
    // The overload without a definition is the one used after a win. It opens plate level 1
    // because level 0 has a star, where the call above refused the same level.
    EXPECT_TRUE(record.UnlockLevel(1));
    EXPECT_FALSE(record.UnlockLevel(2));  // level 1 has no star
    EXPECT_FALSE(record.UnlockLevel(0));
    // The three calls with just an index account for the 3: one that opened a level and two that
    // were refused. Listeners therefore can't take the event as proof that a level was opened.
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(Difficulties(record), (std::vector<int>{1, 0, -1}));
}

TEST(RestaurantDataTest, KeysCountTicketDifficultiesTheLevelsHavePassed) {
    TestContent content;
    // The last argument holds the ticket difficulties: a level gives one key for difficulty 0 and
    // one for difficulty 2, once its own difficulty has gone above that number.
    RestaurantSO* definition = content.Restaurant(4, {}, {0, 2});
    RestaurantData record = Stored(definition, {3, 2, 1, 0});
    // Level 0 passed difficulties 0..2 (two tickets), level 1 passed 0 and 1, level 2 passed 0.
    EXPECT_EQ(record.Keys(), 4);
    EXPECT_EQ(record.UpdateKeys(definition->restaurantLevels), 4);
    EXPECT_EQ(record.GetKeys(definition->restaurantLevels), 4);
    // Marks the count as out of date. Keys() just reads the stored number and so shows -1, while
    // GetKeys() counts again and comes back to 4.
    record.SetRecountKeys();
    EXPECT_EQ(record.Keys(), -1);
    EXPECT_EQ(record.GetKeys(), 4);
    EXPECT_EQ(record.GetKeysLeftInRestaurant(), 0);
}

// A next of -1 means that no level has a key left to win.
struct NextKeyCase {
    const char* name;
    std::vector<int> stored;
    std::set<int> tickets;
    int next;
};

class NextKeyTest : public ::testing::TestWithParam<NextKeyCase> {};

// An open level has a key left while its difficulty has not gone above some ticket difficulty.
// With {3, 1, 0, -1} and ticket 2, level 0 is past it and levels 1 and 2 are not, so the higher
// one, 2, is the answer.
TEST_P(NextKeyTest, IsTheHighestOpenLevelWithAKeyLeftElseTheLowestLockedOne) {
    TestContent content;
    RestaurantSO* definition = content.Restaurant(4, {}, GetParam().tickets);
    RestaurantData record = Stored(definition, GetParam().stored);
    EXPECT_EQ(record.NextKeyLevelIndex(), GetParam().next);
}

// SkipsPassedKeys has both open levels above ticket 0, so the search falls back to the first
// locked level, 2. With everything passed or no tickets at all the answer is -1.
INSTANTIATE_TEST_SUITE_P(Progress, NextKeyTest,
                         ::testing::Values(NextKeyCase{"HighestOpen", {3, 1, 0, -1}, {2}, 2},
                                           NextKeyCase{"PassedItsKey", {3, 3, 3, 3}, {0}, -1},
                                           NextKeyCase{"SkipsPassedKeys", {1, 2, -1, -1}, {0}, 2},
                                           NextKeyCase{"OnlyLocked", {3, 3, -1, -1}, {1}, 2},
                                           NextKeyCase{"NoTickets", {0, -1, -1, -1}, {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RestaurantDataTest, PassingAddsAStarOrAnAttemptAtThreeStars) {
    TestContent content;
    RestaurantSO* definition = content.Restaurant(2);
    RestaurantData record = Stored(definition, {1, 3});
    // Gives level 0 an attempt first, so that the 0 expected after the pass shows a reset and not
    // just the starting value.
    record.AddAttemptToLevel(0);
    record.PassLevel(0);
    EXPECT_EQ(record.GetLevel(0)->LevelDifficulty(), LEVEL_DIFFICULTY::TWO_STAR);
    EXPECT_EQ(record.GetLevel(0)->Attempts(), 0);
    // A level with three stars has no further star to gain, so the pass is counted as an attempt
    // and the difficulty stays.
    record.PassLevel(1);
    EXPECT_EQ(record.GetLevel(1)->LevelDifficulty(), LEVEL_DIFFICULTY::THREE_STAR);
    EXPECT_EQ(record.GetLevel(1)->Attempts(), 1);
    EXPECT_EQ(record.GetFarmLevel(), std::make_pair(-1, -1));  // fewer than 10 three-star levels
}

TEST(RestaurantDataTest, ReplayingTheFarmLevelDrawsAnotherOne) {
    // A fixed seed makes the random draws the same on each run, so a failure can be repeated.
    engine::Random::SeedAll(7);
    TestContent content;
    RestaurantSO* definition = content.Restaurant(12);
    // Twelve three-star levels are above the ten that a farm level needs.
    RestaurantData record = Stored(definition, std::vector<int>(12, 3));
    for (int round = 0; round < 20; ++round) {
        auto [farm, difficulty] = record.GetFarmLevel();
        // This must stop the test on failure, because farm is used as a level index below.
        ASSERT_GE(farm, 0);
        EXPECT_GE(difficulty, 0);
        EXPECT_LE(difficulty, 2);
        record.PassLevel(farm);
        // One draw could differ from the last by luck; twenty rounds make a repeated level likely
        // to show up.
        EXPECT_NE(record.GetCurrentRestaurantFarmLevel(), farm);
    }
}

TEST(RestaurantDataTest, QueriesAnswerMinusOnePastTheList) {
    TestContent content;
    RestaurantData record = Stored(content.Restaurant(3), {2, -1, -1});
    // The two queries differ on a locked level: the star query turns its -1 into 0, while the
    // difficulty query further down hands back the -1. A caller that must tell locked from open
    // needs the latter.
    EXPECT_EQ(record.GetStarsInLevel(1), 0);  // locked reads as no star
    EXPECT_EQ(record.GetStarsInLevel(0), 2);
    EXPECT_EQ(record.GetStarsInLevel(3), -1);
    EXPECT_EQ(record.GetDiffInLevel(1), -1);
    EXPECT_EQ(record.GetDiffInLevel(-1), -1);
    EXPECT_EQ(record.GetLevel(5), nullptr);
    EXPECT_EQ(record.GetLastLevelIndex(), 0);
    EXPECT_EQ(record.GetFirstAvailableLevelIndex(), 0);
}

TEST(RestaurantDataTest, NextUnlockLevelIsTheFirstPlateLevelAfterTheLastOpenOne) {
    TestContent content;
    RestaurantSO* definition = content.Restaurant(5, {1, 3});
    // This constructor takes no stored form, as for a restaurant the player has not played yet.
    RestaurantData record(nullptr, definition);
    record.UpdateRestaurantData(definition, true);
    EXPECT_EQ(record.GetNextUnlockLevel(), 1);
    // Levels 0 to 2 are now open, so plate level 1 is behind the last open one and the next is 3.
    record.ApplyLevelChanges({D(3), D(2), D(1)});
    EXPECT_EQ(record.GetNextUnlockLevel(), 3);
    record.ApplyLevelChanges({D(3), D(3), D(3), D(3), D(3)});
    // With no plate level left the answer is the level count, 5, which is one past the last valid
    // index and not -1.
    EXPECT_EQ(record.GetNextUnlockLevel(), 5);
}

TEST(RestaurantDataTest, LevelChangesResetAttemptsWhenTheyRemoveStars) {
    TestContent content;
    RestaurantData record = Stored(content.Restaurant(2), {2, 1});
    record.GetLevel(0)->SetAttempts(4);
    record.GetLevel(1)->SetAttempts(4);
    // The list has one entry more than the record, which grows to three levels. Level 0 falls from
    // 2 to 0 and loses its attempts; level 1 rises from 1 to 3 and keeps its 4.
    record.ApplyLevelChanges({D(0), D(3), D(1)});
    EXPECT_EQ(Difficulties(record), (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(record.GetLevel(0)->Attempts(), 0);
    EXPECT_EQ(record.GetLevel(1)->Attempts(), 4);
    // Passing a level count of 1 cuts the levels beyond it from the record.
    record.CheckIntegrity(1);
    EXPECT_EQ(Difficulties(record), std::vector<int>{0});
    EXPECT_EQ(record.GetLevel(0)->ToString(), "LvlDiff: UNLOCKED, Attempts: 0");
}

struct AccessorCase {
    const char* name;
    std::function<int(RestaurantData&)> call;
    int answer;
    const char* error;  // "" when nothing is logged
};

class UpgradeAccessorTest : public ::testing::TestWithParam<AccessorCase> {};

// The record has one zone with two ingredients, so zone 1 and position 2 are the first indexes out
// of range.
TEST_P(UpgradeAccessorTest, OutOfRangeAnswersMinusOneOrChangesNothing) {
    LogCapture log;
    TestContent content;
    RestaurantSO* definition = content.Restaurant(1);
    RestaurantData record(nullptr, definition);
    record.UpdateRestaurantData(definition, false);
    // A full snapshot taken before the call shows a change anywhere in the record, not just in the
    // field the call names.
    auto before = record.Serialize(true).ToJson();
    EXPECT_EQ(GetParam().call(record), GetParam().answer);
    EXPECT_EQ(record.Serialize(true).ToJson(), before);
    if (*GetParam().error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
    } else {
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
}

// The setters return nothing, so their lambdas use the comma operator to yield -1 and fit the same
// check; what matters for them is the unchanged snapshot. The tool getters answer -1 without
// logging, unlike the ingredient getters.
INSTANTIATE_TEST_SUITE_P(
    Progress, UpgradeAccessorTest,
    ::testing::Values(
        AccessorCase{"IngredientZone", [](RestaurantData& r) { return r.GetIngredientLevel(1, 0); }, -1,
                     "QUIBEX: zones count"},
        AccessorCase{"IngredientPosition", [](RestaurantData& r) { return r.GetIngredientLevel(0, 2); }, -1,
                     "QUIBEX: ingredients count"},
        AccessorCase{"SetIngredientZone", [](RestaurantData& r) { return r.SetIngredientLevel(1, 0, 2), -1; }, -1,
                     "SetIngredientLevel zone count"},
        AccessorCase{"SetIngredientPosition", [](RestaurantData& r) { return r.SetIngredientLevel(0, 5, 2), -1; }, -1,
                     "SetIngredientLevel count"},
        AccessorCase{"ToolPosition", [](RestaurantData& r) { return r.GetZoneToolLevel(0, 2); }, -1, ""},
        AccessorCase{"ToolZone", [](RestaurantData& r) { return r.GetZoneToolLevel(3, 0); }, -1, ""},
        AccessorCase{"SetToolZone", [](RestaurantData& r) { return r.SetZoneToolLevel(1, 0, 2), -1; }, -1,
                     "SetZoneToolLevel count"},
        AccessorCase{"SetToolPosition", [](RestaurantData& r) { return r.SetZoneToolLevel(0, 2, 2), -1; }, -1,
                     "SetToolLevel count"},
        AccessorCase{"PlateToolZone", [](RestaurantData& r) { return r.GetZonePlateToolLevel(1); }, -1, ""},
        AccessorCase{"SetPlateToolZone", [](RestaurantData& r) { return r.SetZonePlateToolLevel(1, 2), -1; }, -1,
                     "SetZonePlateToolLevel count"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
