// The refill countdown: it always leaves with its out animation and finishes one frame after firing it.
#include "kitchen/stations/timers/refill_timer.h"

#include <gtest/gtest.h>

#include "kitchen/station_timer_fixture.h"

namespace {

constexpr float kRefillTime = 0.51f;  // 30.6 frames

struct RefillCase {
    const char* name;
    bool instantCook;
    bool noBurn;
    std::vector<std::string> expected;
};

class RefillTimerFrames : public StationTimerTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTimerFrames, StartsLeavesAndFinishesOnTheseFrames) {
    const RefillCase& c = GetParam();
    controller->blockInstantCook = c.instantCook;
    controller->blockNoBurn = c.noBurn;
    auto* timer = Make<RefillTimer>(BuildRefillTimer(animations));
    StartInFrame(timer, kRefillTime);
    RunUntilHidden(timer);
    EXPECT_EQ(records, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, RefillTimerFrames,
    ::testing::Values(
        // Out fired in +31, finish one frame later, hidden once the out clip (read in +32) has played.
        RefillCase{"NoBoost", false, false, {"start +0", "out +31 late", "finish +32", "hidden +62"}},
        RefillCase{"NoBurnChangesNothing", false, true, {"start +0", "out +31 late", "finish +32", "hidden +62"}},
        RefillCase{"InstantCook", true, false, {"start +0", "finish +1", "hidden +1"}}),
    [](const ::testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

using RefillTimerTest = StationTimerTest;

TEST_F(RefillTimerTest, InstantCookTakenDuringTheCountHidesRightAfterFinishing) {
    auto* timer = Make<RefillTimer>(BuildRefillTimer(animations));
    StartInFrame(timer, kRefillTime);
    Frames(9);
    controller->blockInstantCook = true;
    RunUntilHidden(timer);
    EXPECT_EQ(records, (std::vector<std::string>{"start +0", "out +10 late", "finish +11", "hidden +11"}));
}

}  // namespace
