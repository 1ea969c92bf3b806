// Play on the world map: a heart buys the level and the kitchen loads with it; without one nothing starts. A locked
// plate level is opened with its keys.
#include "ui/worldmap/restaurant_levels_details.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/player/player_progress_data.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

class PlayTest : public WorldMapTest {
protected:
    const LevelSO* Level(int index) const {
        return controller->worldSettings[0]->restaurants[0]->restaurantLevels[index];
    }
    void TapPlay() { ui.Tap(Levels("Incomplete/PlayButton")); }
};

TEST_F(PlayTest, PlayTakesAHeartAndLoadsTheKitchenWithTheShownLevel) {
    ArriveOnMap({D::ONE_STAR, D::ONE_STAR, D::ONE_STAR});
    ASSERT_EQ(Shown("LevelNumber"), "Level 4");
    const int hearts = Hearts().CurrentEnergy();
    TapPlay();
    EXPECT_EQ(Hearts().CurrentEnergy(), hearts - 1);
    EXPECT_EQ(controller->currentLevel, Level(3)->levelDifficulty[0]);
    EXPECT_EQ(Progress().CurrentLevelIndex(), 3);
    EXPECT_FALSE(controller->PlayingForLastKey);
    EXPECT_TRUE(loader->ChangingScene());
    RunChange();
    EXPECT_EQ(ActiveScene(), "Restaurant1");
}

TEST_F(PlayTest, PlayWithExactlyOneHeartStartsTheLevelAndLeavesNone) {
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    Hearts().SetCurrentEnergy(1, false);
    TapPlay();
    EXPECT_EQ(Hearts().CurrentEnergy(), 0);
    EXPECT_EQ(controller->currentLevel, Level(1)->levelDifficulty[0]);
    RunChange();
    EXPECT_EQ(ActiveScene(), "Restaurant1");
}

TEST_F(PlayTest, PlayWithoutHeartsClosesThePanelAsksForLivesAndStartsNothing) {
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    Hearts().SetCurrentEnergy(0, false);
    std::vector<std::string> asked;
    engine::Subscription lives =
        RestaurantLevelsDetails::OnInsufficientLives.Add([&](const std::string& source) { asked.push_back(source); });
    TapPlay();
    EXPECT_EQ(asked, (std::vector<std::string>{"Jugar"}));
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Hearts().CurrentEnergy(), 0);
    EXPECT_EQ(controller->currentLevel, nullptr);
    EXPECT_FALSE(loader->ChangingScene());
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(PlayTest, TheKeysOpenTheLockedPlateLevelWhichThenPlays) {
    ArriveOnMap({D::ONE_STAR, D::ONE_STAR});
    ASSERT_EQ(Shown("Unlock/NeededKeys/Text"), "2/2");
    ui.Tap(Levels("Unlock/UnlockButton"));
    EXPECT_EQ(Progress().GetLevel(2)->LevelDifficulty(), D::UNLOCKED);
    EXPECT_EQ(Shown("LevelNumber"), "Level 3");
    ASSERT_TRUE(IsShown(Levels("Incomplete")));
    TapPlay();
    EXPECT_EQ(controller->currentLevel, Level(2)->levelDifficulty[0]);
}

// The goals of the difficulty the player is about to play, one line each; a goal the level does not have is hidden.
struct GoalsCase {
    const char* name;
    std::vector<LEVEL_DIFFICULTY> levels;
    std::vector<std::pair<std::string, std::string>> shown;  // goal, its text
};

void PrintTo(const GoalsCase& c, std::ostream* out) {
    *out << c.name;
}

class GoalsTest : public WorldMapTest, public ::testing::WithParamInterface<GoalsCase> {};

TEST_P(GoalsTest, ShowTheLevelsOwnGoals) {
    const GoalsCase& c = GetParam();
    ArriveOnMap(c.levels);
    ASSERT_TRUE(IsShown(Levels("Incomplete")));
    std::vector<std::pair<std::string, std::string>> shown;
    for (const char* goal : {"CustomerGoal", "TimeGoal", "CoinGoal", "DishGoal", "LikesGoal"}) {
        std::string path = std::string("Incomplete/Goals/") + goal;
        if (IsShown(Levels(path))) shown.emplace_back(goal, Shown(path + "/Text"));
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, GoalsTest,
    ::testing::Values(GoalsCase{"Coins", {}, {{"CustomerGoal", "4 customers"}, {"CoinGoal", "Earn 18 coins"}}},
                      GoalsCase{"Dishes",
                                {D::ONE_STAR, D::ONE_STAR, D::UNLOCKED},
                                {{"CustomerGoal", "6 customers"}, {"DishGoal", "Serve 6 dishes"}}},
                      GoalsCase{"Likes",
                                {D::ONE_STAR, D::ONE_STAR, D::ONE_STAR, D::UNLOCKED},
                                {{"CustomerGoal", "6 customers"}, {"LikesGoal", "Get 4 likes"}}},
                      GoalsCase{"Timed",
                                {D::ONE_STAR, D::ONE_STAR, D::ONE_STAR, D::ONE_STAR, D::UNLOCKED},
                                {{"TimeGoal", "You have 90 seconds"}, {"CoinGoal", "Earn 80 coins"}}}),
    [](const ::testing::TestParamInfo<GoalsCase>& info) { return std::string(info.param.name); });

}  // namespace
