// The timed game event's rewards and completion: which step is claimable, what a reward grants, and when the
// event is over.
#include "data/player/game_event.h"

#include <gtest/gtest.h>

#include "data/save/serializable_game_event.h"
#include "platform/engine/node.h"
#include "support/level_script.h"
#include "support/player_record_fixture.h"

namespace {

// Drives a timed event through a player record and checks what it offers, pays out and counts. A
// test builds a stored form with Definition, passes it to the record through Hold and then works
// on the event the record owns, so rewards land in that same record. The fixture's clock decides
// when an end date has passed. The parameterised suite feeds the event by playing a scripted
// level, with CheckSubscribe called before the first step of the script.
SerializableGameEvent Definition(GAME_EVENT type, std::vector<int> targets, int current, DateTime end) {
    SerializableGameEvent form;
    form.t = static_cast<int>(type);
    form.e = SerializableDateTime(end);
    form.p = targets;
    // Rewards and claimed flags are sized from the targets, so index i means the same step in all
    // three vectors.
    form.r = std::vector<SerializableGameEventReward>(targets.size());
    form.g = std::vector<int>(targets.size(), 0);
    form.c = current;
    return form;
}

class GameEventTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        record = Fresh();
        UnlockLevels(*record, 0, 0, 7);
    }
    // This goes through the record's backend setter, which merges an event of the same type and
    // end day instead of replacing it. A second Hold in one test therefore needs another type or
    // day to start from scratch.
    void Hold(const SerializableGameEvent& form) { record->SetEventFromPlayFab(GameEvent(form)); }
    std::unique_ptr<NewPlayerData> record;
};

TEST_F(GameEventTest, AStreakOffersItsHighestReachedStepAndEndsWithTheFirstReward) {
    Hold(Definition(GAME_EVENT::STREAK, {3, 5, 8}, 5, Start().AddDays(2)));
    GameEvent& event = record->GameEvent();
    EXPECT_TRUE(event.IsUnlocked());
    EXPECT_TRUE(event.IsInStreakCheckpoint());
    // With 5 points the targets 3 and 5 are reached. The streak skips step 0 and offers only the
    // higher one, index 1.
    EXPECT_EQ(event.GetNextAvailableReward(), 1);
    EXPECT_FALSE(event.IsEventCompleted());
    event.GiveReward(1);
    // One claim closes the streak, although target 8 is not reached and the end date is still two
    // days away.
    EXPECT_TRUE(event.IsEventCompleted());
}

TEST_F(GameEventTest, ACountingEventOffersStepsInOrderAndEndsWithItsLast) {
    SerializableGameEvent form = Definition(GAME_EVENT::PLATE, {10, 20, 30}, 45, Start().AddDays(2));
    // The first step's g comes back below as 7 gems, and h and i of the last step as infinite
    // energy.
    form.r->at(0).g = 7;
    form.r->at(2).h = 2;
    form.r->at(2).i = 60;
    Hold(form);
    GameEvent& event = record->GameEvent();
    EXPECT_EQ(event.Current(), 30);  // capped at the last target
    EXPECT_TRUE(event.IsInLastCheckpoint());
    // A raise with the cloud flag adds 1 and one without it adds 100, so a total of 3 proves three
    // raises that all carried the flag.
    int rewards = 0;
    engine::Subscription s = event.OnGiveReward.Add([&rewards](bool cloud) { rewards += cloud ? 1 : 100; });
    // At 30 points every target is reached, yet the steps come lowest first and one at a time.
    // Only the last claim completes the event.
    for (int expected : {0, 1, 2}) {
        EXPECT_FALSE(event.IsEventCompleted());
        // The assertion stops the test before a reward is given for the wrong step.
        ASSERT_EQ(event.GetNextAvailableReward(), expected);
        event.GiveReward(expected);
    }
    EXPECT_EQ(event.GetNextAvailableReward(), -1);
    EXPECT_TRUE(event.IsEventCompleted());
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(record->Inventory().Gems(), 7);
    EXPECT_TRUE(record->EnergyData().HasInfiniteEnergy());
}

TEST_F(GameEventTest, TheEndDateEndsAnyEventAndTheZeroDateNever) {
    Hold(Definition(GAME_EVENT::DRINK, {10}, 0, Start().AddMinutes(1)));
    EXPECT_FALSE(record->GameEvent().IsEventCompleted());
    clock.Advance(TimeSpan::FromMinutes(2));
    EXPECT_TRUE(record->GameEvent().IsEventCompleted());
    // DateTime::MinValue means that the event has no end, so even 10000 days do not complete it.
    SerializableGameEvent endless = Definition(GAME_EVENT::CUSTOMERS, {10}, 0, DateTime::MinValue);
    Hold(endless);
    clock.Advance(TimeSpan::FromDays(10000));
    EXPECT_FALSE(record->GameEvent().IsEventCompleted());
    EXPECT_FALSE(record->GameEvent().NothingIsNull());
}

TEST_F(GameEventTest, StoredFormsOfNoEventOrAnUnknownKindHoldNoEvent) {
    SerializableGameEvent none;
    // A type of -1 is enough for the form to pass its own null check with no other field filled
    // in.
    none.t = -1;
    EXPECT_TRUE(none.NothingIsNull());
    EXPECT_EQ(GameEvent(none).Type(), GAME_EVENT::NONE);
    SerializableGameEvent unknown = Definition(static_cast<GAME_EVENT>(9), {1}, 0, Start());
    EXPECT_EQ(GameEvent(unknown).Type(), GAME_EVENT::NONE);
    // A default event is both completed and locked, so either question answers "nothing to play"
    // when there is no event.
    EXPECT_TRUE(GameEvent().IsEventCompleted());
    EXPECT_FALSE(GameEvent().IsUnlocked());
}

// A level as the event hears it: plates sold (e: egg, j: juice), customers served (c), then won (W) or lost (L).
struct LevelRun {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    GAME_EVENT type;
    int current;  // before the level
    bool eventLevel;
    const char* level;
    int after;
    int count = 0;  // count after the level
};

class GameEventLevelTest : public GameEventTest, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(GameEventLevelTest, CountsDuringTheLevelAndCommitsOnlyAWin) {
    const LevelRun& c = GetParam();
    Hold(Definition(c.type, {5, 10}, c.current, Start().AddDays(2)));
    GameEvent& event = record->GameEvent();
    // The streak's key level is the next key level of the first restaurant.
    const GameEventLevel chosen = event.GetGameEventLevel();
    // An event that is tied to one level needs the record to stand on that level before
    // CheckSubscribe runs; the other kinds play wherever the record is.
    if (!chosen.allowAllLevels) record->Progress().SetCurrentLevelIndex(chosen.level);
    event.CheckSubscribe(c.eventLevel);
    engine::Node kitchen("Kitchen");
    LevelScript script;
    ASSERT_TRUE(script.AddPlates(kitchen, db));
    script.Play(c.level);
    // For "eejcW" from 1 point, the two eggs count and the juice and the customer do not, so the
    // win commits 1 + 2 = 3 and the count stays 2.
    EXPECT_EQ(event.Current(), c.after);
    EXPECT_EQ(event.Count(), c.count);
}

// The cap applies to the count as well: from 8 points four eggs count only 2, giving 10. A loss
// leaves a plate event at its old 4 points but sets a streak back to 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, GameEventLevelTest,
    ::testing::Values(LevelRun{"PlatesCountDishesNotDrinks", GAME_EVENT::PLATE, 1, false, "eejcW", 3, 2},
                      LevelRun{"DrinksCountOnlyDrinks", GAME_EVENT::DRINK, 1, true, "ejjW", 3, 2},
                      LevelRun{"CustomersCountServedCustomers", GAME_EVENT::CUSTOMERS, 0, false, "ccecW", 3, 3},
                      LevelRun{"ALossDropsTheLevelsPoints", GAME_EVENT::PLATE, 4, false, "eeeL", 4, 0},
                      LevelRun{"CountingStopsAtTheLastTarget", GAME_EVENT::PLATE, 8, false, "eeeeW", 10, 2},
                      LevelRun{"AStreakWinAddsOne", GAME_EVENT::STREAK, 2, false, "eW", 3, 1},
                      LevelRun{"AStreakLossStartsAgain", GAME_EVENT::STREAK, 2, false, "L", 0, 0},
                      LevelRun{"AStreakNeverCountsEventMaps", GAME_EVENT::STREAK, 2, true, "W", 2, 0}),
    [](const ::testing::TestParamInfo<LevelRun>& info) { return std::string(info.param.name); });

}  // namespace
