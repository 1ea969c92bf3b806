// The progress tree across worlds: creating worlds, the current indexes, queries past the lists,
// keys left, completion and which levels count for a timed game event.
#include "data/player/player_progress_data.h"

#include <gtest/gtest.h>

#include "data/player/progress_definitions.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/log.h"

namespace {

// Runs the progress tree over three small worlds built in code: one with restaurants of 4 and 3
// levels, one with a single restaurant, and one marked unavailable. Records do not exist up front:
// choosing a world with creation allowed makes the world records, setting a restaurant makes the
// restaurant records, and level changes then fill in the difficulties. Tests that need levels
// follow that order. Queries for something that has no record answer with null, 0, false or -1.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        // Only the third level, index 2, is a plate level. The default tickets apply, so a key is
        // earned at difficulty index 2, the third star.
        first = content.Restaurant(4, {2});
        second = content.Restaurant(3);
        worlds = {content.World({first, second}), content.World({content.Restaurant(2)}),
                  content.World({content.Restaurant(2)}, false)};
    }
    // Owns the definitions that the raw pointers below refer to, and is declared first so that it
    // is destroyed after them.
    TestContent content;
    RestaurantSO* first = nullptr;
    RestaurantSO* second = nullptr;
    std::vector<WorldSettingsSO*> worlds;
};

TEST_F(ProgressTest, AFreshProgressHasNoWorldsAndTheFirstSessionCreatesWorldZero) {
    PlayerProgressData progress(worlds);
    EXPECT_TRUE(progress.Worlds().empty());
    EXPECT_EQ(progress.GetLastWorldUnlocked(), -1);
    EXPECT_EQ(progress.CurrentWorldData(), nullptr);
    EXPECT_EQ(progress.CurrentRestaurantData(), nullptr);
    EXPECT_EQ(progress.GetCoins(), 0);
    // The true argument allows missing world records to be created. The new world starts with its
    // settings attached but without restaurants.
    progress.SetCurrentWorldIndex(0, true);
    ASSERT_EQ(progress.Worlds().size(), 1u);
    EXPECT_TRUE(progress.Worlds()[0]->Restaurants().empty());
    EXPECT_EQ(progress.Worlds()[0]->WorldSettings(), worlds[0]);
}

TEST_F(ProgressTest, WorldIndexesBeyondTheRecordsFallBackToWorldZero) {
    PlayerProgressData progress(worlds);
    // Choosing world 1 on an empty progress also creates world 0, so the list has no gaps and an
    // index always matches its world.
    progress.SetCurrentWorldIndex(1, true);
    EXPECT_EQ(progress.Worlds().size(), 2u);
    EXPECT_EQ(progress.CurrentWorldIndex(), 1);
    // With false nothing is created, and index 3 has no record, so the choice falls back to world
    // 0.
    progress.SetCurrentWorldIndex(3, false);
    EXPECT_EQ(progress.CurrentWorldIndex(), 0);
    progress.SetCurrentWorldIndex(2, true);  // the third world is not available
    EXPECT_EQ(progress.Worlds().size(), 2u);
    EXPECT_EQ(progress.CurrentWorldIndex(), 0);
    progress.CheckUnlockWorld(2);
    EXPECT_EQ(progress.Worlds().size(), 2u);
    // Counts the definitions marked available, which leaves out the third world.
    EXPECT_EQ(progress.GetAvailableWorlds(), 2);
}

TEST_F(ProgressTest, CurrentIndexesFollowTheLastUnlockedLevel) {
    PlayerProgressData progress(worlds);
    progress.SetCurrentWorldIndex(0, true);
    // Restaurant 1 is chosen while no restaurant has a record, so the records for 0 and 1 are both
    // added.
    progress.SetRestaurant(1, second);
    EXPECT_EQ(progress.CurrentRestaurantIndex(), 1);
    ASSERT_EQ(progress.Worlds()[0]->Restaurants().size(), 2u);
    // Opening a restaurant repairs its record with unlocks: its first level is open.
    EXPECT_EQ(Difficulties(*progress.CurrentRestaurantData()), (std::vector<int>{0, -1, -1}));
    EXPECT_EQ(progress.Worlds()[0]->Restaurant(0)->Definition(), second);  // records appended on the way share it
    // Difficulty 0 means open but not passed, so level 2 is the last unlocked one.
    progress.Worlds()[0]->Restaurant(1)->ApplyLevelChanges({D(2), D(1), D(0)});
    // Steps away from the last restaurant first, so the next call has something to move back.
    progress.SetCurrentRestaurantIndex(0);
    progress.SetCurrentIndexesToLastPossible();
    EXPECT_EQ(progress.CurrentWorldIndex(), 0);
    EXPECT_EQ(progress.CurrentRestaurantIndex(), 1);
    EXPECT_EQ(progress.CurrentLevelIndex(), 2);
    // The answer is already 0 although the last level has been opened and not yet passed.
    EXPECT_EQ(progress.GetLevelsToFinishLastRestaurant(), 0);
    progress.AddAttemptToCurrentLevel();
    progress.PassCurrentLevel();
    // Passing moves the current level, index 2, from open with no stars to one star.
    EXPECT_EQ(progress.CurrentLevelData()->LevelDifficulty(), LEVEL_DIFFICULTY::ONE_STAR);
}

TEST_F(ProgressTest, StarQueriesAnswerMinusOnePastTheLists) {
    PlayerProgressData progress(worlds);
    progress.SetCurrentWorldIndex(0, true);
    progress.SetRestaurant(0, first);
    // Only the first two of four levels are given, so level 2 stays locked. The stars add up to 3
    // + 2 = 5.
    progress.CurrentRestaurantData()->ApplyLevelChanges({D(3), D(2)});
    EXPECT_EQ(progress.GetStarsInWorld(0), 5);
    EXPECT_EQ(progress.GetStarsInWorld(1), -1);
    EXPECT_EQ(progress.GetTotalStars(), 5);
    // The world map's next-restaurant search relies on this being -1 for every level.
    EXPECT_EQ(progress.GetStarsInLevel(0, 0, 0), -1);
    EXPECT_EQ(progress.GetStarsInLevel(4, 0, 0), -1);
    EXPECT_TRUE(progress.DidUnlockLevel(0, 0, 1));
    EXPECT_FALSE(progress.DidUnlockLevel(0, 0, 2));
    EXPECT_FALSE(progress.DidUnlockLevel(0, 5, 0));
    EXPECT_EQ(progress.GetLevel(1, 0, 0), nullptr);
    EXPECT_EQ(progress.GetLastLevelInRestaurant(0), 1);
    EXPECT_EQ(progress.GetLastLevelInRestaurant(3, 0), -1);
    EXPECT_EQ(progress.GetKeys(7), 0);
    EXPECT_EQ(progress.GetFarmLevelForRestaurant(0, 9), std::make_pair(-1, -1));
}

TEST_F(ProgressTest, KeysLeftAndCompletionAddUpOverTheRestaurants) {
    TestContent more;
    // In the first restaurant each of the three difficulties earns a key, in the second only the
    // first one does. This makes the totals differ from a plain star count.
    WorldSettingsSO* world = more.World({more.Restaurant(10, {}, {0, 1, 2}), more.Restaurant(8, {}, {0})});
    PlayerProgressData progress({world});
    progress.SetCurrentWorldIndex(0, true);
    progress.SetRestaurant(0, world->restaurants[0]);
    progress.SetRestaurant(1, world->restaurants[1]);
    WorldData& record = *progress.Worlds()[0];
    record.Restaurant(0)->ApplyLevelChanges({D(3), D(1)});
    record.Restaurant(1)->ApplyLevelChanges(std::vector<LEVEL_DIFFICULTY>(8, D(3)));
    // Starts at -1, a value no key total here can take, so a missing event would show.
    int raised = -1;
    auto sub = record.OnKeysUpdated.Add([&](int keys) { raised = keys; });
    progress.UpdateKeysInWorld(world->restaurants);
    // The first restaurant earns 3 + 1 = 4 keys, the second one key for each of its 8 levels.
    EXPECT_EQ(raised, 4 + 8);
    EXPECT_EQ(progress.GetKeys(), 12);
    // Keys left are the level count less the keys earned, per restaurant: 6 for the first and 0
    // for the second.
    EXPECT_EQ(record.GetKeysLeftInWorld(), (10 - 4) + (8 - 8));
    EXPECT_EQ(progress.GetWorldDiffCompleted(0), -1);  // locked levels remain
    record.Restaurant(0)->ApplyLevelChanges(std::vector<LEVEL_DIFFICULTY>(10, D(3)));
    EXPECT_EQ(progress.GetWorldDiffCompleted(0), 3);
    // Changes the first level only and may lower it. The answer is the lowest difficulty over the
    // whole world, so this one level takes it from 3 to 1.
    record.Restaurant(1)->ApplyLevelChanges({D(1)});
    EXPECT_EQ(progress.GetWorldDiffCompleted(0), 1);
    progress.SetRecountKeys();
    EXPECT_EQ(progress.GetKeys(), -2);  // marked records count -1 each until recounted
}

TEST_F(ProgressTest, CoinsAreKeptPerWorldAndNeverGoNegative) {
    PlayerProgressData progress(worlds);
    progress.SetCurrentWorldIndex(0, true);
    WorldData& world = *progress.CurrentWorldData();
    world.AddCoins(50);
    // A removal larger than the balance takes nothing: the final 30 is 50 - 20, with no trace of
    // the 80.
    EXPECT_FALSE(world.RemoveCoins(80));
    EXPECT_TRUE(world.RemoveCoins(20));
    EXPECT_EQ(progress.GetCoins(), 30);
}

// One call to the event query and its answer. The braces of the expected value fill
// allowAllLevels, world, restaurant and level in that order, and -1 stands for no particular
// place.
struct EventCase {
    const char* name;
    int type;
    bool completed;
    bool unlocked;
    GameEventLevel expected;
};

class EventLevelTest : public ProgressTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventLevelTest, AStreakCountsTheFirstKeyLevelOthersEveryLevel) {
    PlayerProgressData progress(worlds);
    progress.SetCurrentWorldIndex(0, true);
    progress.SetRestaurant(0, first);
    progress.SetRestaurant(1, second);
    // Finishes every level of the first restaurant with three stars, so no key level is left there
    // and the search has to move on to the second restaurant.
    progress.Worlds()[0]->Restaurant(0)->ApplyLevelChanges({D(3), D(3), D(3), D(3)});
    // The next key level is worked out from the difficulties, so it is refreshed after they have
    // changed.
    progress.Worlds()[0]->Restaurant(0)->UpdateNextKeyLevelIndex(first);
    progress.Worlds()[0]->Restaurant(1)->UpdateNextKeyLevelIndex(second);
    GameEventLevel got = progress.GetLevelForEvent(GetParam().type, GetParam().completed, GetParam().unlocked);
    const GameEventLevel& want = GetParam().expected;
    EXPECT_EQ(got.allowAllLevels, want.allowAllLevels);
    EXPECT_EQ(got.world, want.world);
    EXPECT_EQ(got.restaurant, want.restaurant);
    EXPECT_EQ(got.level, want.level);
}

// The streak case lands on world 0, restaurant 1, level 0, the first key level still open. The
// plate case allows all levels and names none. A completed or a locked event gets neither: no
// level and no general permission.
INSTANTIATE_TEST_SUITE_P(Progress, EventLevelTest,
                         ::testing::Values(EventCase{"Streak", 3, false, true, {false, 0, 1, 0}},
                                           EventCase{"PlateEvent", 0, false, true, {true, -1, -1, -1}},
                                           EventCase{"Completed", 3, true, true, {false, -1, -1, -1}},
                                           EventCase{"Locked", 1, false, false, {false, -1, -1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
