// A truck tour's checkpoints, rewards, availability window and its kept definition.
#include "data/player/food_truck_data.h"

#include <gtest/gtest.h>

#include <set>

#include "data/save/play_fab_food_truck.h"
#include "data/save/serializable_food_truck.h"
#include "support/player_record_fixture.h"

namespace {

// Ten levels; checkpoints and rewarded levels chosen by the test.
class TestLevels : public FoodTruckLevelSet {
public:
    // Levels run from 0 to 9, so a current level of 10 means that the last one has been passed.
    int LevelCount() const override { return 10; }
    bool IsCheckpointLevel(int level) const override { return checkpoints.count(level) > 0; }
    bool HasReward(int level) const override { return rewarded.count(level) > 0; }
    STATE ConfiguredRemotely() const override { return configured; }
    void SetConfiguredRemotely(STATE state) override { configured = state; }
    void ApplyRemoteConfig(const PlayFabFoodTruck&, STATE source) override {
        applied.push_back(source);
        // A PLAYFAB definition always takes effect, while a LOCAL one does so only if PLAYFAB is
        // not already in place. From NONE, LOCAL gives LOCAL; from PLAYFAB, LOCAL changes nothing,
        // though it is still noted in `applied`.
        if (source == STATE::PLAYFAB || configured != STATE::PLAYFAB) configured = source;
    }

    std::set<int> checkpoints{3, 7};
    std::set<int> rewarded{2, 5, 8};
    STATE configured = STATE::NONE;
    std::vector<STATE> applied;
};

class FoodTruckTest : public PlayerRecordTest {
protected:
    void SetUp() override {
        PlayerRecordTest::SetUp();
        // The truck and the seasonal event get separate level sets, so a test can tell which one a
        // tour uses. Both are in place before the record is built.
        controller->foodTruck = &truckLevels;
        controller->seasonalEvent = &seasonalLevels;
        record = Fresh();
        UnlockLevels(*record, 0, 0, 6, 2);
    }
    // Both level sets belong to the fixture, so the controller's pointers are cleared before they
    // go away.
    void TearDown() override {
        controller->foodTruck = controller->seasonalEvent = nullptr;
        EngineTest::TearDown();
    }
    // Type 1 is used for the truck's own tour and type 2 for the seasonal one.
    PlayFabFoodTruck Definition(int type, DateTime start, DateTime end) const {
        PlayFabFoodTruck definition;
        definition.foodTruckType = type;
        definition.startDate = SerializableDateTime(start);
        definition.endDate = SerializableDateTime(end);
        return definition;
    }
    FoodTruckData& Truck() { return record->FoodTruckData(); }
    // Only moves forward: a truck already at or past the level is left as it is.
    void PlayTo(FoodTruckData& truck, int level) {
        while (truck.CurrentLevel() < level) truck.PassCurrentLevel();
    }

    TestLevels truckLevels;
    TestLevels seasonalLevels;
    std::unique_ptr<NewPlayerData> record;
};

TEST_F(FoodTruckTest, AFreshRecordOffersNothing) {
    // A record without a tour counts as finished with its last reward paid, so nothing is offered
    // and nothing is owed.
    EXPECT_TRUE(Truck().Finished());
    EXPECT_TRUE(Truck().FinalRewardGiven());
    EXPECT_FALSE(Truck().IsAvailable());
    EXPECT_EQ(Truck().CheckGiveReward(), -1);
}

TEST_F(FoodTruckTest, ALossFallsBackToTheLevelAfterTheLastPassedCheckpoint) {
    Truck().SetFoodTruckData(Definition(1, Start().AddDays(-1), Start().AddDays(5)));
    struct Case {
        int current, checkpoint, lastOfStretch;
    };
    // Checkpoints 3 and 7 cut the tour into the stretches 0 to 3, 4 to 7 and 8 to 9. At level 6
    // the last checkpoint passed is 3, so a loss leads back to 4 and the stretch ends at 7. At
    // level 9 no checkpoint follows, so the last level closes the stretch.
    for (Case c : {Case{0, 0, 3}, Case{1, 0, 3}, Case{2, 0, 3}, Case{4, 4, 7}, Case{6, 4, 7}, Case{9, 8, 9}}) {
        // Each case gets a truck of its own from the saved form, so the progress of one row does
        // not reach the next.
        FoodTruckData truck(Truck().Serialize(true), &record->Progress(), controller);
        PlayTo(truck, c.current);
        EXPECT_EQ(truck.GetCheckpoint(), c.checkpoint) << c.current;
        EXPECT_EQ(truck.GetMaxEnableLevel(), c.lastOfStretch) << c.current;
    }
    truckLevels.checkpoints.insert(0);  // level 0 is never consulted
    PlayTo(Truck(), 6);
    // Puts the level back to the checkpoint for the time of play, so quitting halfway saves 4 and
    // not 6. RestoreTrueCurrentLevel must bring back the 6 before the real loss is handled below.
    Truck().CheaterProtection();
    EXPECT_EQ(Truck().CurrentLevel(), 4);  // what a save during the level keeps
    EXPECT_TRUE(Truck().ShouldShowAfterExtraChancePanel());
    Truck().RestoreTrueCurrentLevel();
    Truck().CurrentLevelToCheckpoint();
    EXPECT_EQ(Truck().CurrentLevel(), 4);
    // The level was index 6 when the loss came; this reports it as 7, one higher than the index.
    EXPECT_EQ(Truck().LevelBeforeLosing(), 7);
}

TEST_F(FoodTruckTest, ASeasonalTourNeverFallsBackAndCountsItsFailedPlays) {
    FoodTruckData& seasonal = record->SeasonalEventData();
    seasonal.SetFoodTruckData(Definition(2, Start().AddDays(-1), Start().AddDays(5)));
    EXPECT_EQ(seasonal.FoodTruckLevels(), &seasonalLevels);
    PlayTo(seasonal, 6);
    seasonal.CheaterProtection();
    // The seasonal tour stays at 6, although the checkpoint to fall back to is still worked out as
    // 4.
    EXPECT_EQ(seasonal.CurrentLevel(), 6);
    EXPECT_EQ(seasonal.GetCurrentLevelCheckpoint(), 4);
    seasonal.LoseLevel();
    seasonal.LoseLevel();
    // Failed plays are counted per level, under the level's index.
    EXPECT_EQ(seasonal.Attempts()[6], 2);
}

TEST_F(FoodTruckTest, RewardsOfPassedLevelsComeInLevelOrderAndTheLastLevelFinishes) {
    Truck().SetFoodTruckData(Definition(1, Start().AddDays(-1), Start().AddDays(5)));
    EXPECT_EQ(Truck().GivenReward().size(), 3u);
    PlayTo(Truck(), 2);
    // Level 2 has a reward, but the player is only standing on it; it comes due once the level is
    // passed.
    EXPECT_EQ(Truck().CheckGiveReward(), -1);
    PlayTo(Truck(), 6);
    // Rewards 2 and 5 are both due by now and the lower level comes first. The result is the
    // level's index, not the reward's position in the list.
    EXPECT_EQ(Truck().CheckGiveReward(), 2);
    Truck().RewardGiven();
    EXPECT_EQ(Truck().CheckGiveReward(), 5);
    PlayTo(Truck(), 10);
    EXPECT_TRUE(Truck().Finished());
    // Passing the last level ends the tour, but the final reward is tracked on its own and is
    // still owed.
    EXPECT_FALSE(Truck().FinalRewardGiven());
}

TEST_F(FoodTruckTest, TheWindowIsStrictAndTheSameDatesKeepTheProgress) {
    PlayFabFoodTruck definition = Definition(1, Start().AddDays(-1).AddHours(2), Start().AddDays(1).AddHours(2));
    Truck().SetFoodTruckData(definition);
    EXPECT_FALSE(Truck().IsAvailable());  // applied to the content only by the root controller
    truckLevels.configured = FoodTruckLevelSet::STATE::PLAYFAB;
    EXPECT_TRUE(Truck().IsAvailable());
    // The window is compared with local time: 2 hours ahead of the game clock here.
    clock.SetNow(Start().AddDays(-1));
    // Local time is now exactly the start of the window, and the start itself does not count as
    // inside.
    EXPECT_FALSE(Truck().IsAvailable());
    // One second before the end the tour is still open; at the end itself it is closed.
    clock.SetNow(Start().AddDays(1).AddSeconds(-1));
    EXPECT_TRUE(Truck().IsAvailable());
    clock.SetNow(Start().AddDays(1));
    EXPECT_FALSE(Truck().IsAvailable());
    clock.SetNow(Start());
    PlayTo(Truck(), 3);
    Truck().LoseLevel();
    // The same dates with another finish reward are the same tour: level 3 and its failed play are
    // kept, while the kept text takes over the new rewards.
    definition.finishReward = std::vector<int>(12, 5);
    Truck().SetFoodTruckData(definition);
    EXPECT_EQ(Truck().CurrentLevel(), 3);
    EXPECT_EQ(Truck().Attempts()[3], 1);
    EXPECT_NE(Truck().Json().find("[5,5,5"), std::string::npos);
    // Other dates mean another tour, which starts at level 0 and counts as new again.
    Truck().SetFoodTruckData(Definition(1, Start(), Start().AddDays(3)));
    EXPECT_EQ(Truck().CurrentLevel(), 0);
    EXPECT_TRUE(Truck().IsNew());
}

TEST_F(FoodTruckTest, AKeptDefinitionIsAppliedLocallyAndTheCloudCopyHasNone) {
    Truck().SetFoodTruckData(Definition(1, Start().AddDays(-1), Start().AddDays(5)));
    SerializableFoodTruck local = Truck().Serialize(true);
    SerializableFoodTruck cloud = Truck().Serialize(false);
    EXPECT_EQ(cloud.j, "");
    FoodTruckData rebuilt(local, &record->Progress(), controller);
    EXPECT_EQ(truckLevels.applied, (std::vector<FoodTruckLevelSet::STATE>{FoodTruckLevelSet::STATE::LOCAL}));
    // The cloud form has no definition text, so nothing more is applied and the list stays at one
    // entry.
    FoodTruckData fromCloud(cloud, &record->Progress(), controller);
    EXPECT_EQ(truckLevels.applied.size(), 1u);
    local.a.reset();
    // Text that cannot be parsed must not stop the record from loading. With the attempts missing
    // too, they come back as one zero for each of the ten levels.
    local.j = "{broken";
    FoodTruckData withoutAttempts(local, &record->Progress(), controller);
    EXPECT_EQ(withoutAttempts.Attempts(), std::vector<int>(10, 0));
}

}  // namespace
