// A station timer's start and finish drive a bool of another animator.
#include "kitchen/stations/timers/timer_bool_animation.h"

#include <gtest/gtest.h>

#include "kitchen/stations/timers/cook_timer.h"
#include "kitchen/station_timer_fixture.h"
#include "platform/engine/animator_controller.h"

namespace {

using TimerBoolAnimationTest = StationTimerTest;

// A second animator follows a cook timer through TimerBoolAnimation: the timer's start sets the
// bool named by triggerEvent, and its finish clears it.
TEST_F(TimerBoolAnimationTest, BoolIsTrueFromStartToFinishAndStopsFollowingWhenDisabled) {
    auto* timer = Make<CookTimer>(BuildCookTimer(animations));
    auto pan = std::make_shared<engine::AnimatorController>("Pan");
    pan->AddBool("Cooking").AddState("Still", nullptr);
    auto panTree = std::make_unique<engine::Node>("Pan");
    auto* panAnimator = panTree->AddComponent<engine::Animator>(pan);
    auto* follower = panTree->AddComponent<TimerBoolAnimation>();
    // The follower gets its timer, animator and bool name before the tree is instantiated, so it
    // enters the scene fully wired.
    follower->timer = timer;
    follower->animator = panAnimator;
    follower->triggerEvent = "Cooking";
    engine::Instantiate(std::move(panTree));

    StartInFrame(timer, 0.51f);
    EXPECT_TRUE(panAnimator->GetBool("Cooking"));
    RunUntilHidden(timer);
    EXPECT_FALSE(panAnimator->GetBool("Cooking"));

    // The finished run left the bool false, so a disabled follower that still listened would show
    // up as true right after the next start.
    follower->SetEnabled(false);
    StartInFrame(timer, 0.51f);
    EXPECT_FALSE(panAnimator->GetBool("Cooking"));
}

}  // namespace
