// The top bar's goal on game time: it moves toward each total over half a second, stands still while the level is
// paused, fills exactly when the total reaches the goal (its sound once), and a level without a goal divides by
// nothing. Its banners follow the level's kind.
#include "ui/level/game_top_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kitchen/level/game_manager.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/routine.h"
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

// Overlapping fills: after every frame the counter and the bar show the value the last fill to run gave, also when a
// routine that runs before an older fill's turn starts a new one, or switches the bar off between an older fill's
// turn and a newer one's.
struct FillStep {
    int frame;
    int total;               // reported before that frame
    int laterBy = 0;         // or by a routine started then, this many frames later
    bool switchOff = false;  // that routine switches the bar off instead
};

struct OverlapCase {
    const char* name;
    std::vector<FillStep> steps;
};

class LaterStep : public engine::Component {
public:
    void After(int frames, std::function<void()> step) { StartRoutine(Run(frames, std::move(step))); }

private:
    engine::Routine Run(int frames, std::function<void()> step) {
        co_await engine::Wait::Frames(frames);
        step();
    }
};

class TopBarOverlapTest : public GameTopBarTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(TopBarOverlapTest, TheCounterAndTheBarShowTheLastFillsValueEveryFrame) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["coins"] = 100; }}));
    Frames(40);  // the fill of the level's start is over
    auto* later = engine::Node::Create("LaterStep")->AddComponent<LaterStep>();
    for (int frame = 0; frame < 80 && Bar().GetNode()->ActiveSelf(); ++frame) {
        for (const FillStep& step : GetParam().steps) {
            if (step.frame != frame) continue;
            const int total = step.total;
            engine::Node* bar = Bar().GetNode();
            auto report = [this, total] { Interface().CoinsText(total); };
            if (step.laterBy == 0) {
                report();
            } else if (step.switchOff) {
                later->After(step.laterBy, [bar] { bar->SetActive(false); });
            } else {
                later->After(step.laterBy, report);
            }
        }
        Frames(1);
        const float shown = Bar().ShownValue();
        ASSERT_EQ(Goal(), FormatNumber(static_cast<double>(shown), "N0") + "/100") << "frame " << frame;
        ASSERT_EQ(Fill(), std::clamp(shown / 100.0f, 0.0f, 1.0f)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, TopBarOverlapTest,
    testing::Values(OverlapCase{"OneTotal", {{0, 40}}}, OverlapCase{"TwoInOneFrame", {{0, 40}, {0, 80}}},
                    OverlapCase{"TheSecondAFrameLater", {{0, 40}, {1, 80}}},
                    OverlapCase{"ThreeOverlapping", {{0, 30}, {3, 60}, {6, 95}}},
                    OverlapCase{"TheSecondAsTheFirstEnds", {{0, 30}, {30, 60}, {31, 90}}},
                    OverlapCase{"ANewTotalFromARoutineBeforeTheFillsTurn", {{0, 80, 5}, {1, 40}}},
                    OverlapCase{"SwitchedOffBetweenTwoFillsTurns", {{0, 100}, {1, 0, 9, true}, {5, 200}}}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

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
