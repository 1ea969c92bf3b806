// The base station timer: its count, leaving early, stopping, and the operations its clips call.
#include "kitchen/stations/timers/timer.h"

#include <gtest/gtest.h>

#include "kitchen/stations/timers/cook_timer.h"
#include "kitchen/station_timer_fixture.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animator_controller.h"
#include "platform/ui/image.h"

namespace {

// Runs the base timer and a cook timer frame by frame and compares the recorded events. Left
// alone, the base timer counts, plays its out clip, then finishes and hides in one frame. The
// other tests break into that course with AnimOut or StopTimer, or let an animation clip raise the
// timer's events without any count.
constexpr float kTime = 0.51f;  // 30.6 frames

class TimerTest : public StationTimerTest {
protected:
    // A base timer: fill, animator with the given controller, timer.
    Timer* MakeBase(std::shared_ptr<const engine::AnimatorController> animatorController) {
        auto tree = std::make_unique<engine::Node>("Timer");
        auto* fill = tree->AddChild("Fill")->AddComponent<engine::Image>();
        tree->AddComponent<engine::Animator>(std::move(animatorController));
        auto* timer = tree->AddComponent<Timer>();
        timer->timeFilled = fill;
        return Make<Timer>(std::move(tree));
    }
};

TEST_F(TimerTest, BaseCountFillsUpThenLeavesWithTheOutAnimation) {
    Timer* timer = MakeBase(animations.Controller(kStationTimerController));
    StartInFrame(timer, kTime);
    Frames(30);
    // Frame +30 has taken 31 steps, 31 / 30.6 = 1.01, so the fraction may pass 1 while the fill
    // stands at exactly 1.
    EXPECT_GE(timer->Lerp(), 1);
    EXPECT_FLOAT_EQ(timer->timeFilled->FillAmount(), 1);
    RunUntilHidden(timer);
    EXPECT_EQ(records, (std::vector<std::string>{"start +0", "out +31 late", "finish +61", "hidden +61"}));
}

TEST_F(TimerTest, AnimOutLeavesWithTheOutClipAndIgnoresAHiddenTimer) {
    auto* timer = Make<CookTimer>(BuildCookTimer(animations));
    StartInFrame(timer, kTime);
    Frames(9);
    // Called in the update of +10, so out is recorded late in that frame. After the 30 frames of
    // the clip the timer raises disable, not finish, because the count was cut short.
    probe->AtUpdate([timer] { timer->AnimOut(); });
    RunUntilHidden(timer);
    EXPECT_EQ(records, (std::vector<std::string>{"start +0", "out +10 late", "disable +40", "hidden +40"}));

    records.clear();
    timer->AnimOut();
    // Forty frames outlast the 30-frame out clip, so an event set off by the call on the hidden
    // timer would be recorded by now.
    Frames(40);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(timer->GetNode()->ActiveSelf());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "Routine"));
}

TEST_F(TimerTest, StopTimerFreezesTheCountAndKeepsTheTimerShown) {
    auto* timer = Make<CookTimer>(BuildCookTimer(animations));
    StartInFrame(timer, kTime);
    Frames(4);
    timer->StopTimer();
    float lerp = timer->Lerp();
    // Sixty frames are nearly twice the whole count of 30.6, so a count that was still running
    // would have reached its end.
    Frames(60);
    EXPECT_FLOAT_EQ(timer->Lerp(), lerp);
    EXPECT_TRUE(timer->GetNode()->ActiveSelf());
    EXPECT_EQ(records, (std::vector<std::string>{"start +0"}));
}

TEST_F(TimerTest, ClipEventsRaiseTheTimersEvents) {
    auto clip = std::make_shared<engine::AnimationClip>(
        "Ping", 0.3f, false,
        std::vector<engine::AnimationEvent>{{0, "TimerStart"}, {0.1f, "TimerFinish"}, {0.2f, "TimerDisable"}});
    auto pingController = std::make_shared<engine::AnimatorController>("Ping");
    pingController->AddState("Ping", clip);
    Timer* timer = MakeBase(pingController);
    records.clear();
    // The probe shows the node in the next frame, so that frame is made +0 by hand; StartInFrame
    // is not used here.
    startFrame = engine::Time::FrameCount() + 1;
    probe->AtUpdate([timer] { timer->GetNode()->SetActive(true); });
    Frames(20);
    // Time 0 fires in the entry frame; 0.1 s once six steps have played, 0.2 s after twelve.
    EXPECT_EQ(records, (std::vector<std::string>{"start +0", "finish +5", "disable +11"}));
}

}  // namespace
