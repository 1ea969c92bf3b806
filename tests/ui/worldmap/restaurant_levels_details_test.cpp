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
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

// Fixture for the tests that press play or fill the grid. Indexes are zero-based throughout while
// the labels on screen count from one, so Level(3) is the level shown as "Level 4".
class PlayTest : public WorldMapTest {
protected:
    // Reads the content asset of the first world's first restaurant directly, whichever restaurant
    // the progress stands on. Tests compare its difficulties with controller->currentLevel by
    // pointer, so an equal-looking difficulty of another level would not pass.
    const LevelSO* Level(int index) const {
        return controller->worldSettings[0]->restaurants[0]->restaurantLevels[index];
    }
    void TapPlay() { ui.Tap(Levels("Incomplete/PlayButton")); }
};

TEST_F(PlayTest, PlayTakesAHeartAndLoadsTheKitchenWithTheShownLevel) {
    // Three won levels leave the fourth one selected on arrival, without a tap on the grid.
    ArriveOnMap({D::ONE_STAR, D::ONE_STAR, D::ONE_STAR});
    ASSERT_EQ(Shown("LevelNumber"), "Level 4");
    // Read before the tap, so the check below holds for whatever number of hearts the map starts
    // with.
    const int hearts = Hearts().CurrentEnergy();
    TapPlay();
    EXPECT_EQ(Hearts().CurrentEnergy(), hearts - 1);
    // Level 4 has no star yet, so its first difficulty, index 0, is the one to play.
    EXPECT_EQ(controller->currentLevel, Level(3)->levelDifficulty[0]);
    EXPECT_EQ(Progress().CurrentLevelIndex(), 3);
    EXPECT_FALSE(controller->PlayingForLastKey);
    // The change is already under way right after the tap, but the kitchen is the active scene
    // only once RunChange has carried it through.
    EXPECT_TRUE(loader->ChangingScene());
    RunChange();
    EXPECT_EQ(ActiveScene(), "Restaurant1");
}

TEST_F(PlayTest, PlayWithExactlyOneHeartStartsTheLevelAndLeavesNone) {
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    // One heart is the boundary: it must still be enough to play, and the count must end at zero.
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
    // The handler writes to `asked` by reference. The subscription is declared after the vector,
    // so it is destroyed first.
    engine::Subscription lives =
        RestaurantLevelsDetails::OnInsufficientLives.Add([&](const std::string& source) { asked.push_back(source); });
    TapPlay();
    // Comparing the whole vector checks that the event fired exactly once as well as its text.
    EXPECT_EQ(asked, (std::vector<std::string>{"Jugar"}));
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    EXPECT_EQ(Hearts().CurrentEnergy(), 0);
    EXPECT_EQ(controller->currentLevel, nullptr);
    EXPECT_FALSE(loader->ChangingScene());
    // Gives a late scene change time to happen; without the wait, World1 could still be active
    // merely because the change had not finished.
    Seconds(2);
    EXPECT_EQ(ActiveScene(), "World1");
}

TEST_F(PlayTest, TheKeysOpenTheLockedPlateLevelWhichThenPlays) {
    // One star on each of the first two levels gives two keys, just what the plate level at index
    // 2 asks for.
    ArriveOnMap({D::ONE_STAR, D::ONE_STAR});
    ASSERT_EQ(Shown("Unlock/NeededKeys/Text"), "2/2");
    ui.Tap(Levels("Unlock/UnlockButton"));
    // With this button the record is unlocked without any wait, unlike a tap on the plate level in
    // the grid, which changes it part way through an animation.
    EXPECT_EQ(Progress().GetLevel(2)->LevelDifficulty(), D::UNLOCKED);
    WaitForGrid();  // the grid refills on the level
    EXPECT_EQ(Shown("LevelNumber"), "Level 3");
    ASSERT_TRUE(IsShown(Levels("Incomplete")));
    TapPlay();
    EXPECT_EQ(controller->currentLevel, Level(2)->levelDifficulty[0]);
}

// The goals of the difficulty the player is about to play, one line each; a goal the level does not have is hidden.
struct GoalsCase {
    const char* name;
    // In the cases that list levels, the last entry is the unlocked one, and its goals are the
    // ones read.
    std::vector<LEVEL_DIFFICULTY> levels;
    // Listed in the order in which the test walks the goals, because vectors compare element by
    // element: TimeGoal has to come before CoinGoal.
    std::vector<std::pair<std::string, std::string>> shown;  // goal, its text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const GoalsCase& c, std::ostream* out) {
    *out << c.name;
}

class GoalsTest : public WorldMapTest, public ::testing::WithParamInterface<GoalsCase> {};

TEST_P(GoalsTest, ShowTheLevelsOwnGoals) {
    const GoalsCase& c = GetParam();
    ArriveOnMap(c.levels);
    ASSERT_TRUE(IsShown(Levels("Incomplete")));
    std::vector<std::pair<std::string, std::string>> shown;
    // Hidden goals are left out of `shown`, so the single comparison below catches a wrong text, a
    // missing goal and a goal that should not be there.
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

// How far a reveal or a scroll reaches, and where a scroll ends, on a grid of 20 buttons (four rows of five;
// the last one the plate level of level 20 with its keys missing) and on a grid shorter than the view.
struct ScrollCase {
    const char* name;
    // The number of leading levels won, not the number of buttons: 19 gives 20 buttons and 1 gives
    // 3, as the grid also shows the levels up to the next plate level.
    int levelsWithAStar;
    // Zero-based, five to a row: target 10 is the first button of the third row.
    int target;
    int reach;
    // The content's offset at the end, larger the further down the grid is scrolled. Target 10 is
    // in row 2 counting from zero, and one row stays above it, so (2 - 1) * 112 = 112. Target 15
    // would give 2 * 112 = 224, which is capped at 122.
    float contentY;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.name;
}

class ScrollTest : public WorldMapTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, ReachesAndScrollsToTheTargetsRow) {
    const ScrollCase& c = GetParam();
    ArriveOnMap(std::vector<D>(c.levelsWithAStar, D::ONE_STAR));
    RestaurantLevelsDetails* grid = Grid();
    // Arriving starts a scroll of its own towards the selected level; it has to be over before the
    // scroll under test moves the same content.
    Seconds(0.5);  // the selection's own scroll ends
    EXPECT_EQ(grid->RecalculateMaxScrollLevel(c.target), c.reach);
    controller->StartRoutine(grid->ScrollToLevel(c.target));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(grid->levelButtonsParent->AnchoredPosition().y, c.contentY);
}

// Rows are 100 high with 12 between them; a 20-button grid is 452 high in a 330 view, so it scrolls 122 at most.
INSTANTIATE_TEST_SUITE_P(Grid, ScrollTest,
                         ::testing::Values(ScrollCase{"FirstRowsStayAtTheTop", 19, 5, 5, 0},
                                           ScrollCase{"ARowStaysAboveTheTarget", 19, 10, 10, 112},
                                           ScrollCase{"NearTheEndGoesToTheEnd", 19, 15, 20, 122},
                                           ScrollCase{"AShortGridDoesNotScroll", 1, 2, 3, 0}),
                         [](const ::testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST_F(PlayTest, AKeyWonOnTheLastLevelFliesOntoThePlateLevelItCountsForWithInputOffMeanwhile) {
    // The second level's first difficulty was just won: its key is the second, the one the plate level needs.
    EnterRestaurant(0, 0, 1);
    Progress().CurrentRestaurantData()->ApplyLevelChanges({D::ONE_STAR, D::ONE_STAR});
    Progress().CurrentRestaurantData()->SetSelectedLevel(1);
    // The stars are already in the progress, so these two fields are what tells the map that the
    // second key still has to fly. They are set before World1 loads, since the grid fills as the
    // map opens.
    controller->JustWonKey = true;
    controller->KeyLevelIndex = 1;
    loader->LoadScene("World1");
    RunChange();
    // Only two frames, to look at the grid while it is still filling; a longer wait could let the
    // key land and the text reach "2/2".
    Frames(2);
    EXPECT_EQ(ui.TextOf(Levels("Grid/Content/Level3/NeededKeys/Text")), "1/2") << "the flying key is not counted yet";
    EXPECT_EQ(engine::InputDispatcher::Current(), nullptr) << "no input while the grid fills";
    bool flew = false;
    // Goes frame by frame because the flying key is visible only for part of the opening; `flew`
    // remembers that it was seen. The limit of 600 frames ends the loop even if the panel never
    // finishes opening.
    for (int i = 0; i < 600 && Grid()->OpeningLevelsPanel(); ++i) {
        Frames(1);
        flew = flew || IsShown(Levels("FlyingKey"));
    }
    EXPECT_TRUE(flew);
    EXPECT_FALSE(IsShown(Levels("FlyingKey")));
    EXPECT_EQ(ui.TextOf(Levels("Grid/Content/Level3/NeededKeys/Text")), "2/2");
    EXPECT_FALSE(controller->JustWonKey);
    EXPECT_NE(engine::InputDispatcher::Current(), nullptr);
}

TEST_F(PlayTest, TappingTheLockedPlateLevelWithItsKeysUnlocksItHalfWayThroughItsAnimationAndSelectsIt) {
    ArriveOnMap({D::ONE_STAR, D::ONE_STAR});
    ui.Tap(Levels("Grid/Content/Level3"));
    EXPECT_EQ(engine::InputDispatcher::Current(), nullptr);
    // The tap only starts the animation; the record must stay locked until its middle.
    EXPECT_EQ(Progress().GetLevel(2)->LevelDifficulty(), D::LOCKED);
    Seconds(0.45);  // half of the 0.8 s unlock
    EXPECT_EQ(Progress().GetLevel(2)->LevelDifficulty(), D::UNLOCKED);
    WaitForGrid();
    EXPECT_EQ(Shown("LevelNumber"), "Level 3");
    EXPECT_TRUE(IsShown(Levels("Incomplete")));
    EXPECT_EQ(Progress().CurrentRestaurantData()->SelectedLevel(), 2);
    TapPlay();
    EXPECT_EQ(controller->currentLevel, Level(2)->levelDifficulty[0]);
}

TEST_F(PlayTest, TheLastKeyOfTheRestaurantCompletesItAndItsRewardIsGivenOnce) {
    EnterRestaurant(0, 0, 23);
    Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<D>(24, D::THREE_STAR));
    Progress().CurrentRestaurantData()->SetSelectedLevel(23);
    controller->JustWonKey = true;
    controller->KeyLevelIndex = 23;
    int completions = 0;
    // Counts the events instead of setting a flag, so a second completion would fail the test.
    engine::Subscription done = RestaurantLevelsDetails::OnGiveFullRestaurantReward.Add([&] { ++completions; });
    loader->LoadScene("World1");
    RunChange();
    WaitForGrid();
    EXPECT_EQ(completions, 1);
    // The 24 levels use buttons 1 to 24, so Level25 is the final button.
    EXPECT_FALSE(IsShown(Levels("Grid/Content/Level25"))) << "the final button has played its completion";
    Seconds(1);
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantCompletedPanel"));
    RestaurantData* donuts = Progress().CurrentRestaurantData();
    // The reward is recorded as being given before the player claims it, and becomes GIVEN only
    // after the tap on the claim button.
    EXPECT_EQ(donuts->FullRestaurantReward(), RESTAURANT_REWARD::GIVING);
    // Read just before the claim, so the ten gems below can come only from claiming.
    const int gems = controller->PlayerData()->Inventory().Gems();
    ui.Tap("Canvas/WorldInterface/RestaurantCompletedPanel/Panel/ClaimButton");
    Seconds(1);
    EXPECT_EQ(donuts->FullRestaurantReward(), RESTAURANT_REWARD::GIVEN);
    EXPECT_EQ(controller->PlayerData()->Inventory().Gems(), gems + 10);
    EXPECT_FALSE(IsShown("Canvas/WorldInterface/RestaurantCompletedPanel"));
}

TEST_F(PlayTest, APendingRewardIsGivenOnTheRestaurantItBelongsToNotOnTheCurrentOne) {
    EnterRestaurant(0, 0, 0);
    Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<D>(24, D::THREE_STAR));
    // This must come before the current restaurant changes below, while CurrentRestaurantData
    // still means the first one.
    Progress().CurrentRestaurantData()->SetFullRestaurantReward(RESTAURANT_REWARD::GIVING);
    Progress().InitializeWorldRestaurants(2);
    Progress().SetCurrentRestaurantIndex(1);
    loader->LoadScene("World1");
    RunChange();
    Seconds(1);
    ASSERT_TRUE(IsShown("Canvas/WorldInterface/RestaurantCompletedPanel"));
    ui.Tap("Canvas/WorldInterface/RestaurantCompletedPanel/Panel/ClaimButton");
    Seconds(1);
    // Both records are checked by index, because the current restaurant is now the second and its
    // own record must stay at NONE.
    const auto& records = Progress().CurrentWorldData()->Restaurants();
    EXPECT_EQ(records[0]->FullRestaurantReward(), RESTAURANT_REWARD::GIVEN);
    EXPECT_EQ(records[1]->FullRestaurantReward(), RESTAURANT_REWARD::NONE);
    EXPECT_FALSE(Progress().CurrentWorldData()->AnyRestaurantRewardToGive());
}

TEST_F(PlayTest, AThreeStarredLevelThatIsNotTheFarmLevelPlaysNothing) {
    ArriveOnMap({D::THREE_STAR, D::ONE_STAR});
    ui.Tap(Levels("Grid/Content/Level1"));
    ASSERT_TRUE(IsShown(Levels("Complete")));
    const int hearts = Hearts().CurrentEnergy();
    // Called directly, since the play button sits in the Incomplete view and this level shows the
    // Complete one. The refusal therefore has to come from the method itself.
    Grid()->PlaySelectedLevel();
    EXPECT_EQ(Hearts().CurrentEnergy(), hearts);
    EXPECT_FALSE(loader->ChangingScene());
}

// The selected level's header counts within its restaurant, like the level buttons and the in-level banner, in
// every restaurant of the world.
class HeaderTest : public WorldMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeaderTest, TheSelectedLevelsHeaderShowsItsNumberInTheRestaurant) {
    // Seventeen won levels and one unlocked make the eighteenth the selected one, in whichever
    // restaurant the parameter names.
    std::vector<D> levels(17, D::ONE_STAR);
    levels.push_back(D::UNLOCKED);
    ArriveOnMap(levels, GetParam());
    ASSERT_EQ(Progress().CurrentRestaurantIndex(), GetParam());
    EXPECT_EQ(Shown("LevelNumber"), "Level 18");
    EXPECT_EQ(Shown("Grid/Content/Level18/Number"), "18");
    Seconds(1);                              // the panel's opening and the scroll to the selection end
    // With five buttons to a row, levels 16 to 20 share one, so level 16 is in view once the grid
    // has scrolled to level 18.
    ui.Tap(Levels("Grid/Content/Level16"));  // on the row in view
    EXPECT_EQ(Shown("LevelNumber"), "Level 16");
}

INSTANTIATE_TEST_SUITE_P(Restaurants, HeaderTest, ::testing::Values(0, 1, 2));

TEST(BubbleHeightTest, GrowsByARowForEverySeventeenUnitsOfText) {
    // The values sit on both sides of a step: 16 units still give 100, while 17 give 100 + 25 =
    // 125 and 34 give 100 + 2 * 25 = 150. An empty text keeps the base height of 100.
    const std::pair<size_t, float> cases[] = {{0, 100}, {16, 100}, {17, 125}, {34, 150}};
    for (auto [units, height] : cases) EXPECT_EQ(RestaurantLevelsDetails::BubbleHeight(units), height) << units;
}

}  // namespace
