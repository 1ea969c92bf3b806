// The cooking countdown: on which frame it starts, leaves and finishes with each boost.
#include "kitchen/stations/timers/cook_timer.h"

#include <gtest/gtest.h>

#include "kitchen/station_timer_fixture.h"
#include "platform/ui/image.h"

namespace {

// 0.51 s is 30.6 frames: the fraction passes 1 in the 31st step, away from rounding.
constexpr float kCookTime = 0.51f;

struct CookCase {
    const char* name;
    bool instantCook;
    bool noBurn;
    std::vector<std::string> expected;
};

class CookTimerFrames : public StationTimerTest, public ::testing::WithParamInterface<CookCase> {};

TEST_P(CookTimerFrames, StartsLeavesAndFinishesOnTheseFrames) {
    const CookCase& c = GetParam();
    controller->blockInstantCook = c.instantCook;
    controller->blockNoBurn = c.noBurn;
    auto* timer = Make<CookTimer>(BuildCookTimer(animations));
    StartInFrame(timer, kCookTime);
    RunUntilHidden(timer);
    EXPECT_EQ(records, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, CookTimerFrames,
    ::testing::Values(
        // The fraction reaches 1 in frame +30; the overcook timer takes over, so no out animation.
        CookCase{"NoBoost", false, false, {"start +0", "finish +31 end", "hidden +31 end"}},
        // Nothing follows: the out clip (0.5 s) plays from +31 and has played when the timer finishes.
        CookCase{"NoBurn", false, true, {"start +0", "out +31 late", "finish +61 end", "hidden +61 end"}},
        CookCase{"InstantCook", true, false, {"start +0", "finish +0 end", "hidden +0 end"}},
        CookCase{"BothBoosts", true, true, {"start +0", "finish +0 end", "hidden +0 end"}}),
    [](const ::testing::TestParamInfo<CookCase>& info) { return std::string(info.param.name); });

using CookTimerTest = StationTimerTest;

TEST_F(CookTimerTest, InstantCookTakenDuringTheCountLeavesWithTheOutAnimation) {
    auto* timer = Make<CookTimer>(BuildCookTimer(animations));
    StartInFrame(timer, kCookTime);
    Frames(9);
    controller->blockInstantCook = true;
    RunUntilHidden(timer);
    EXPECT_EQ(records, (std::vector<std::string>{"start +0", "out +10 late", "finish +40 end", "hidden +40 end"}));
}

TEST_F(CookTimerTest, FillShowsTheFractionBeforeEachStepOrWhatIsLeftWhenInverted) {
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverted" : "plain");
        auto* timer = Make<CookTimer>(BuildCookTimer(animations));
        StartInFrame(timer, kCookTime, inverse);
        Frames(9);
        // Ten steps taken; the fill shows the fraction of nine.
        float shown = 9 / (60 * kCookTime);
        EXPECT_NEAR(timer->Lerp(), 10 / (60 * kCookTime), 1e-5);
        EXPECT_NEAR(timer->timeFilled->FillAmount(), inverse ? 1 - shown : shown, 1e-5);
        EXPECT_TRUE(timer->GetComponent<engine::Animator>()->GetBool("TimerIn"));
    }
}

}  // namespace
