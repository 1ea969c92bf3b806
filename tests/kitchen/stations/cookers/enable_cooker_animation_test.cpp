// A cooker's enable and disable animations follow its timer's start and finish.
#include "kitchen/stations/cookers/enable_cooker_animation.h"

#include <gtest/gtest.h>

#include "kitchen/station_timer_fixture.h"

namespace {

class EnableCookerAnimationTest : public StationTimerTest {};

TEST_F(EnableCookerAnimationTest, TimerStartPlaysEnableAndItsFinishPlaysDisable) {
    ASSERT_TRUE(animations.LoadFile("animation/stations.json"));
    auto* timer = Make<Timer>(BuildCookTimer(animations));
    auto cookerNode = std::make_unique<engine::Node>("Cooker");
    auto* animator = cookerNode->AddComponent<engine::Animator>(animations.Controller("CookerEnable"));
    cookerNode->AddComponent<EnableCookerAnimation>()->timer = timer;
    engine::Instantiate(std::move(cookerNode));
    StartInFrame(timer, 0.5f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Enable");
    RunUntilHidden(timer);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Working");
    Frames(1);  // the finish came after this frame's animation stage
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Disable");
}

}  // namespace
