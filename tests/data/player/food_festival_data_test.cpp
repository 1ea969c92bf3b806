// The food festival's rewards at 5, 10 and 15 completed levels, its unlock and its kept definition.
#include "data/player/food_festival_data.h"

#include <gtest/gtest.h>

#include "data/save/play_fab_food_festival.h"
#include "data/save/serializable_food_festival_data.h"
#include "support/player_record_fixture.h"

namespace {

// Three groups of five levels, three rewards.
class TestFestival : public FoodFestivalLevelSet {
public:
    int GroupCount() const override { return 3; }
    int GroupLevelCount(int) const override { return 5; }
    int RewardCount() const override { return 3; }
    int GetNumberOfLevels() const override { return 15; }
    int GetLevelIndex(const LevelDifficultySO*) const override { return 0; }
    // Answers PLAYFAB from the start, so in these tests the content never keeps the festival
    // closed; the stars and the dates decide.
    STATE ConfiguredRemotely() const override { return configured; }
    // Only notes where a definition came from and leaves `configured` alone, so a test can count
    // the applications and see their order.
    void RemoteConfig(const PlayFabFoodFestival&, STATE source) override { applied.push_back(source); }

    STATE configured = STATE::PLAYFAB;
    std::vector<STATE> applied;
};

class FoodFestivalTest : public PlayerRecordTest {
protected:
    // The content is hooked to the controller before the record is built, because the festival
    // data reaches its levels through the controller. The window runs from a day before the start
    // time to four days after it.
    void SetUp() override {
        PlayerRecordTest::SetUp();
        controller->foodFestival = &content;
        record = Fresh();
        definition.startDate = SerializableDateTime(Start().AddDays(-1));
        definition.endDate = SerializableDateTime(Start().AddDays(4));
        Festival().Init(definition);
    }
    // The content is a member of this fixture, so the controller must let go of it before the
    // fixture is destroyed.
    void TearDown() override {
        controller->foodFestival = nullptr;
        EngineTest::TearDown();
    }
    FoodFestivalData& Festival() { return record->FoodFestivalData(); }
    // Spreads the levels over the three restaurants in turn, starting again at the first on each
    // call: 4 levels go 2, 1, 1.
    void Complete(int levels) {
        for (int n = 0; n < levels; ++n) Festival().PassLevel(n % 3);
    }

    TestFestival content;
    PlayFabFoodFestival definition;
    std::unique_ptr<NewPlayerData> record;
};

TEST_F(FoodFestivalTest, RewardsBecomeDueAtFiveTenAndFifteenLevels) {
    Complete(4);
    // The result is the index of the reward that is due, or -1 for none: four levels are one short
    // of the first reward.
    EXPECT_EQ(Festival().CheckGiveReward(), -1);
    Complete(1);
    EXPECT_EQ(Festival().CheckGiveReward(), 0);
    // The reward has to be marked as given before the next one, index 1, can come due at ten
    // levels.
    Festival().RewardGiven();
    Complete(5);
    EXPECT_EQ(Festival().CheckGiveReward(), 1);
    EXPECT_FLOAT_EQ(Festival().GetPercentCompleted(), 10.0f / 15.0f);
    // Levels went 5, 3, 2 to the three restaurants: the second is the first with one left.
    EXPECT_EQ(Festival().GetFirstPlayableLevel(), (std::pair<int, int>{1, 3}));
    Festival().PassLevel(7);  // no such festival restaurant
    EXPECT_EQ(Festival().GetCompletedLevels(), 10);
}

TEST_F(FoodFestivalTest, TheLeadingGivenRewardsCountAndAllGivenFinishesIt) {
    SerializableFoodFestivalData stored = Festival().Serialize(true);
    // The gap matters: counting stops at the first reward not given, so this reads 1 and not 2.
    // RewardGiven then fills that gap, and with all three given the festival is finished.
    stored.r = std::vector<bool>{true, false, true};
    FoodFestivalData festival(&record->Progress(), stored, controller);
    EXPECT_EQ(festival.GetNumOfRewardsGiven(), 1);
    EXPECT_FALSE(festival.IsFinished());
    festival.RewardGiven();
    EXPECT_TRUE(festival.IsFinished());
}

TEST_F(FoodFestivalTest, OpensAtTwoStarsOnTheSeventhLevelInsideItsWindow) {
    EXPECT_FALSE(Festival().IsAvailable());
    // Index 6 is the seventh level. One star there is not enough; the same level with two stars
    // opens the festival.
    UnlockLevels(*record, 0, 0, 6, 1);
    EXPECT_FALSE(Festival().IsAvailable());
    UnlockLevels(*record, 0, 0, 6, 2);
    EXPECT_TRUE(Festival().IsAvailable());
    EXPECT_FALSE(FoodFestivalData(&record->Progress(), controller).IsAvailable());  // a fresh record's window is empty
}

TEST_F(FoodFestivalTest, TheSameFestivalKeepsItsProgressAndTheKeptTextIsAppliedLocally) {
    Complete(6);
    Festival().Init(definition);
    EXPECT_EQ(Festival().GetCompletedLevels(), 6);
    // The definition's text is written only when the argument is true, and a record rebuilt from
    // that form applies it as LOCAL.
    EXPECT_EQ(Festival().Serialize(false).j, "");
    FoodFestivalData rebuilt(&record->Progress(), Festival().Serialize(true), controller);
    // The single entry also shows that Init does not apply the definition to the content by
    // itself.
    EXPECT_EQ(content.applied, (std::vector<FoodFestivalLevelSet::STATE>{FoodFestivalLevelSet::STATE::LOCAL}));
    // Moving only the end date makes it another festival, so the completed levels and the given
    // rewards start over.
    definition.endDate = SerializableDateTime(Start().AddDays(9));
    Festival().Init(definition);
    EXPECT_EQ(Festival().GetCompletedLevels(), 0);
    EXPECT_EQ(Festival().RewardsGiven(), std::vector<bool>(3, false));
}

}  // namespace
