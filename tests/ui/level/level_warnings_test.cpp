// The warnings before a leave or a loss that would cost more than the level, at time scale 0: home in the pause
// window warns on the running streak's own level (not with 0 wins) and, on a food-truck level past its checkpoint,
// shows the tour's strip with the truck driving back to the checkpoint; the continue windows' decline warns in the
// one order, here its food-truck step, with the same strip.
#include "ui/level/food_truck_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/food_truck_data.h"
#include "data/player/game_clock.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/restaurant_data.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/serializable_game_event.h"
#include "kitchen/level/game_manager.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "ui/level/level_window_fixture.h"
#include "ui/level/pause_panel.h"

namespace {

constexpr const char* kPause = "Canvas/GameInterface/TopBar/PauseButton";
constexpr const char* kHome = "Canvas/GameInterface/PausePanel/HomeButton";
constexpr const char* kLeave = "Canvas/GameInterface/PausePanel/LeavePanel";
constexpr const char* kStreak = "Canvas/GameInterface/PausePanel/BreakStreakPanel";
constexpr const char* kTruck = "Canvas/GameInterface/PausePanel/FoodTruckBreakPanel";
constexpr const char* kStrip = "Canvas/GameInterface/PausePanel/FoodTruckBreakPanel/FoodTruckProgress";

class LevelWarningsTest : public LevelWindowTest {
protected:
    bool Shown(const std::string& path) const { return ui.IsShown(ui.Find(path)); }
    // A streak of `wins` running for a week; the level that counts for it becomes the one being played.
    void RunStreak(int wins, bool onThisLevel) {
        if (LevelData* eighth = Progress().GetLevel(0, 0, 7)) eighth->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        SerializableGameEvent stored;
        stored.t = static_cast<int>(GAME_EVENT::STREAK);
        stored.e = SerializableDateTime(GameClock::Now().AddDays(7));
        stored.p = std::vector<int>{wins + 3, wins + 6, wins + 9};
        stored.c = wins;
        Record().SetEventFromPlayFab(GameEvent(stored));
        const GameEventLevel level = Record().GameEvent().GetGameEventLevel();
        ASSERT_GE(level.level, 0) << "the streak counts no level";
        Progress().SetCurrentLevelIndex(onThisLevel ? level.level : level.level + 1);
    }
    void PauseAndGoHome() {
        ui.Tap(kPause);
        Seconds(0.5);
        ui.Tap(kHome);
        Frames(1);
    }
    std::string Circle(int level) const { return std::string(kStrip) + "/Levels/Level" + std::to_string(level); }
};

struct StreakCase {
    const char* name;
    int wins;
    bool onThisLevel;
    bool warned;
};

class StreakLeaveTest : public LevelWarningsTest, public testing::WithParamInterface<StreakCase> {};

TEST_P(StreakLeaveTest, HomeWarnsOnlyOnTheStreaksOwnLevelWithWins) {
    const StreakCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1));
    RunStreak(c.wins, c.onThisLevel);
    PauseAndGoHome();
    EXPECT_EQ(Shown(kStreak), c.warned);
    EXPECT_EQ(Shown(kLeave), !c.warned);
    if (!c.warned) return;
    // Going on leads to the leave window; time stands still all along.
    ui.Tap(std::string(kStreak) + "/ConfirmButton");
    Seconds(0.5);
    EXPECT_FALSE(Shown(kStreak));
    EXPECT_TRUE(Shown(kLeave));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Streaks, StreakLeaveTest,
                         testing::Values(StreakCase{"WinsOnThisLevel", 2, true, true},
                                         StreakCase{"NoWinsYet", 0, true, false},
                                         StreakCase{"AnotherLevel", 2, false, false}),
                         [](const testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

// The second level of the tour: its stretch runs from level 1 to the checkpoint level 3; the truck drives from the
// level in play back to level 1 on real time, and the record holds the checkpoint again while the player decides.
TEST_F(LevelWarningsTest, HomeOnAFoodTruckLevelPastItsCheckpointShowsTheStripWithTheTruckGoingBack) {
    ASSERT_TRUE(StartTourLevel(2));
    PauseAndGoHome();
    ASSERT_TRUE(Shown(kTruck));
    EXPECT_FALSE(Shown(kLeave));
    for (int level = 1; level <= 12; ++level) EXPECT_EQ(Shown(Circle(level)), level <= 3) << level;
    auto image = [&](int level) { return ui.Find(Circle(level))->GetComponent<engine::Image>(); };
    EXPECT_EQ(image(3)->sprite, "FoodTruck/Checkpoint");
    EXPECT_EQ(image(1)->sprite, "FoodTruck/Level");
    EXPECT_EQ(image(2)->GetMaterial(), nullptr) << "the level in play is reached";
    ASSERT_NE(image(3)->GetMaterial(), nullptr) << "the level ahead is grey";
    EXPECT_EQ(image(3)->GetMaterial()->Name(), "Grey");
    EXPECT_EQ(ui.TextOf(Circle(2) + "/Text"), "2");
    EXPECT_EQ(Shown(Circle(1) + "/RewardBox"), true);
    EXPECT_EQ(Shown(Circle(2) + "/RewardBox"), false);
    auto* row = ui.Find(std::string(kStrip) + "/Levels")->GetComponent<engine::HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(row->spacing, (420.0f - 3 * 56.0f) / 2);
    const FoodTruckData& tour = Record().FoodTruckData();
    EXPECT_EQ(tour.CurrentLevel(), 0);
    EXPECT_EQ(tour.TrueCurrentLevel(), 1);

    engine::Node* truck = ui.Find(std::string(kStrip) + "/Truck");
    Frames(3);
    ASSERT_TRUE(Shown(std::string(kStrip) + "/Truck"));
    // At most a frame into its one-second drive from the level in play.
    const float from = ui.Find(Circle(2))->Position().x, to = ui.Find(Circle(1))->Position().x;
    EXPECT_NEAR(truck->Position().x, from, (from - to) / 60 + 0.5f);
    EXPECT_LE(truck->Position().x, from);
    Seconds(FoodTruckProgress::kMoveSeconds + 0.1);
    EXPECT_NEAR(truck->Position().x, ui.Find(Circle(1))->Position().x, 0.01);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FoodTruckProgress: the truck goes back from level 2 to level 1"));

    // Back, and home again: the strip is drawn again from the level in play.
    ui.Tap(std::string(kTruck) + "/BackButton");
    Seconds(0.5);
    ui.Tap(kHome);
    Frames(1);
    EXPECT_TRUE(Shown(kTruck));
    EXPECT_EQ(tour.TrueCurrentLevel(), 1);
    ui.Tap(std::string(kTruck) + "/ConfirmButton");
    Seconds(0.5);
    EXPECT_TRUE(Shown(kLeave));
}

TEST_F(LevelWarningsTest, HomeOnAnEventLevelAtItsCheckpointLeavesAtOnce) {
    ASSERT_TRUE(StartTourLevel(1));
    PauseAndGoHome();
    EXPECT_FALSE(Shown(kTruck));
    EXPECT_TRUE(Manager().finishLevel);
    EXPECT_TRUE(loader->ChangingScene());
}

// The continue window's decline on a food-truck level past its checkpoint: the warning with its strip, then the loss.
TEST_F(LevelWarningsTest, DecliningAContinueOnAFoodTruckLevelShowsTheStripBeforeTheLoss) {
    ASSERT_TRUE(StartTourLevel(2));
    const std::string offer = "Canvas/GameInterface/ExtraChancePanel";
    Offer(LoseReason::Customers);
    Seconds(0.5);
    ui.Tap(offer + "/Panel/CloseButton");
    Frames(1);
    ASSERT_TRUE(Shown(offer + "/FoodTruckCheckpointPanel"));
    EXPECT_TRUE(Shown(offer + "/FoodTruckCheckpointPanel/FoodTruckProgress/Levels/Level2"));
    EXPECT_FALSE(Shown(offer + "/Panel")) << "the offer hides behind the warning";
    EXPECT_FALSE(Manager().finishLevel);
    ui.Tap(offer + "/FoodTruckCheckpointPanel/ConfirmButton");
    EXPECT_TRUE(Manager().finishLevel) << "giving up loses the level";
}

struct DeclineCase {
    const char* name;
    bool streak;        // a streak with wins counts this key level
    bool tour;          // the food-truck tour would fall back to its checkpoint
    const char* shown;  // the warning the decline shows, none for the loss
};

class DeclineOrderTest : public LevelWarningsTest, public testing::WithParamInterface<DeclineCase> {};

// The eighth level, the first restaurant's next key level: the streak warning comes before the food-truck one, and
// without either the decline is the loss.
TEST_P(DeclineOrderTest, TheDeclineWarnsInTheOneOrder) {
    const DeclineCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level8.D1", LEVEL_DIFFICULTY::UNLOCKED, 7, [this, &c] {
        for (int level = 0; level < 7; ++level)
            Progress().GetLevel(0, 0, level)->SetLevelDifficulty(LEVEL_DIFFICULTY::ONE_STAR);
        Progress().CurrentRestaurantData()->UpdateNextKeyLevelIndex(controller->currentRestaurant);
        if (c.streak) RunStreak(2, true);
        if (c.tour) RunTour(2);
    }));
    const std::string offer = "Canvas/GameInterface/ExtraChancePanel";
    Offer(LoseReason::Customers);
    Seconds(0.5);
    ui.Tap(offer + "/Panel/CloseButton");
    Frames(1);
    const std::string shown = c.shown;
    EXPECT_EQ(Shown(offer + "/BreakStreakPanel"), shown == "BreakStreakPanel");
    EXPECT_EQ(Shown(offer + "/FoodTruckCheckpointPanel"), shown == "FoodTruckCheckpointPanel");
    EXPECT_EQ(Manager().finishLevel, shown.empty()) << "only the loss ends the level";
    if (shown.empty()) return;
    // Back shows the offer again, still at time scale 0.
    ui.Tap(offer + "/" + shown + "/BackButton");
    Seconds(0.5);
    EXPECT_TRUE(Shown(offer + "/Panel"));
    EXPECT_FALSE(Shown(offer + "/" + shown));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, DeclineOrderTest,
                         testing::Values(DeclineCase{"StreakBeforeTheTour", true, true, "BreakStreakPanel"},
                                         DeclineCase{"TourAlone", false, true, "FoodTruckCheckpointPanel"},
                                         DeclineCase{"NeitherIsTheLoss", false, false, ""}),
                         [](const testing::TestParamInfo<DeclineCase>& info) { return std::string(info.param.name); });

}  // namespace
