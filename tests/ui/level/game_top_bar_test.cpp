// The top bar's goal on game time: it moves toward each total over half a second, stands still while the level is
// paused, fills exactly when the total reaches the goal (its sound once), and a level without a goal divides by
// nothing. Its banners follow the level's kind.
#include "ui/level/game_top_bar.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/drawn_picture.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "ui/level/game_interface.h"

namespace {

class GameTopBarTest : public LevelTest {
protected:
    GameTopBar& Bar() const { return *Interface().topBar; }
    std::string Goal() const { return Bar().objetiveText->text; }
    float Fill() const { return Bar().objetiveSlider->NormalizedValue(); }
};

TEST_F(GameTopBarTest, TheGoalMovesOnGameTimeAndFillsExactlyAtTheGoal) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["coins"] = 30; }}));
    Interface().CoinsText(30);
    Frames(6);
    EXPECT_LT(Bar().ShownValue(), 30);
    engine::Time::SetTimeScale(0);
    Frames(1);  // the step of the frame before
    const float paused = Bar().ShownValue();
    Frames(60);
    EXPECT_EQ(Bar().ShownValue(), paused) << "stands still while paused";
    engine::Time::SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(Goal(), "30/30");
    EXPECT_EQ(Fill(), 1.0f);
    Interface().CoinsText(45);  // over the goal: still full, the sound not again
    Frames(40);
    EXPECT_EQ(Goal(), "45/30");
    EXPECT_EQ(Fill(), 1.0f);
}

TEST_F(GameTopBarTest, TwoTotalsHalfASecondApartEndOnTheLater) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["coins"] = 100; }}));
    Interface().CoinsText(10);
    Frames(5);
    Interface().CoinsText(20);
    Frames(60);
    EXPECT_EQ(Goal(), "20/100");
}

// The counter is formatted only when its whole number changes; a text written over it meanwhile is replaced.
TEST_F(GameTopBarTest, TheCounterFollowsItsWholeNumberAndOutlivesAnOutsideWrite) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["coins"] = 100; }}));
    Frames(40);                // the fill of the level's start is over
    Interface().CoinsText(5);  // a slow count: one number stays for several frames
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        if (i == 10) Bar().objetiveText->text = "written over";
        Frames(1);
        if (shown.empty() || shown.back() != Goal()) shown.push_back(Goal());
    }
    EXPECT_EQ(shown.front().substr(shown.front().find('/')), "/100");
    EXPECT_EQ(shown.back(), "5/100");
    for (const std::string& text : shown) EXPECT_NE(text, "written over");
}

TEST_F(GameTopBarTest, ALevelWithoutAGoalShowsAnEmptyBar) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["coins"] = 0; }}));
    Bar().UpdateObjectiveText(5);
    Frames(40);
    EXPECT_EQ(Goal(), "5/0");
    EXPECT_EQ(Fill(), 0.0f);
}

struct BannerCase {
    const char* name;
    const char* field;  // the level's goal or restriction set to true or 3
    bool amount;
    bool restriction;
};

class TopBarBannerTest : public GameTopBarTest, public testing::WithParamInterface<BannerCase> {};

TEST_P(TopBarBannerTest, AmountAndRestrictionBannersFollowTheLevel) {
    const BannerCase& c = GetParam();
    ASSERT_TRUE(StartLevel({.edit = [&c](nlohmann::json& content) {
        nlohmann::json& level = MiniAsset(content, "Diner.L1.0");
        if (std::string(c.field) == "likes" || std::string(c.field) == "dishes") {
            level["coins"] = 0;
            level[c.field] = 3;
        } else {
            level[c.field] = true;
        }
    }}));
    Frames(1);
    EXPECT_EQ(Bar().amountBanner->ActiveSelf(), c.amount);
    EXPECT_EQ(Bar().restrictionBanner->ActiveSelf(), c.restriction);
    if (c.amount) {
        EXPECT_EQ(Bar().amountText->text.substr(0, 1), "+");
    }
}

// The goal icon of a likes, dishes or combos level is a picture of the goal, not a bare shape: the game's art draws
// it with more than a few colours.
class GoalIconTest : public GameTopBarTest, public testing::WithParamInterface<const char*> {};

TEST_P(GoalIconTest, TheGoalIconIsAPictureOfTheGoal) {
    const std::string goal = GetParam();
    ASSERT_TRUE(StartLevel({.edit = [&goal](nlohmann::json& content) {
        nlohmann::json& level = MiniAsset(content, "Diner.L1.0");
        level["coins"] = 0;
        level[goal] = 3;
    }}));
    Frames(1);
    const std::string& sprite = Bar().objetiveImage->sprite;
    EXPECT_GT(ColoursDrawn(sprite), kPictureColours) << sprite << " draws a bare shape";
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalIconTest, testing::Values("likes", "dishes", "combos"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Levels, TopBarBannerTest,
                         testing::Values(BannerCase{"Likes", "likes", true, false},
                                         BannerCase{"Dishes", "dishes", true, false},
                                         BannerCase{"NoBurn", "noBurn", false, true},
                                         BannerCase{"NoGarbage", "noGarbage", false, true}),
                         [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
