// A customer's patience bar: counting, pausing, lengthening and shortening, refilling, the second chance.
#include "kitchen/customers/customer_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kitchen/scene/timer_templates.h"
#include "platform/engine/resources.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "ui/level/second_chance_panel.h"

namespace {

// The step behind the expected values: 60 frames are one second, so a patience of 2 s lasts 120
// frames.
constexpr double kFrame = 1.0 / 60.0;

class CustomerTimerTest : public EngineTest {
protected:
    CustomerTimerTest() { Frames(1); }

    // A shown patience bar, counting `patience` seconds from now.
    CustomerTimer* Start(float patience) {
        CustomerTimer* timer = Make();
        timer->GetNode()->SetActive(true);
        timer->InitTimer(patience);
        return timer;
    }
    // Leaves the node as the template builds it. `Start` activates it, while the second chance
    // test keeps one unactivated as its hidden bar.
    CustomerTimer* Make() { return engine::Instantiate(BuildCustomerTimer())->GetComponent<CustomerTimer>(); }
    // Steps frames until the refill has logged its end; the number of frames it took.
    int FramesUntilRefilled(int limit = 600) {
        // Only frames stepped here are counted, and a finish line already in the log gives 0 at
        // once. The limit of 600 frames, or 10 s, makes a refill that does not end show up as a
        // wrong number instead of a hang.
        int frames = 0;
        while (log.Count("Customer Timer Reset Finish") == 0 && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CustomerTimerTest, StartsFullAndEmptiesOverThePatience) {
    CustomerTimer* timer = Start(2);
    EXPECT_FALSE(timer->heartParticles->ActiveSelf());
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 1);
    Frames(60);
    EXPECT_NEAR(timer->GetTimerPercent(), 0.5, 1e-5);
    // The colour is compared with the gradient at the bar's current value, so the test holds for
    // whatever gradient the template carries.
    EXPECT_EQ(timer->timerImage->color, timer->timerGradient.Evaluate(timer->GetTimerPercent()));
    Frames(60);
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 0);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(CustomerTimerTest, BarShowsEmptyAsSoonAsLessThanOnePercentIsLeft) {
    // 2 s is 120 frames: after 118 frames 1.67 % is left, after 119 frames 0.83 %.
    CustomerTimer* timer = Start(2);
    Frames(118);
    EXPECT_NEAR(timer->GetTimerPercent(), 1 - 118 / 120.0, 1e-5);
    Frames(1);
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 0);
    // An empty bar and the end of the count are separate: the count still has its last frame to
    // run, and code that waits for its end sees it one frame after the bar reads zero.
    EXPECT_TRUE(timer->IsCounting());
    Frames(1);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(CustomerTimerTest, PausedForAnyLengthResumesWithTheSameFraction) {
    // The longest pause, 600 frames or 10 s, exceeds the whole patience of 3 s, so a timer that
    // went on counting while paused would be empty by the end of it.
    for (int pausedFrames : {1, 37, 600}) {
        SCOPED_TRACE(pausedFrames);
        CustomerTimer* reference = Start(3);
        CustomerTimer* paused = Start(3);
        std::vector<float> referenceBars;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            referenceBars.push_back(reference->GetTimerPercent());
        }
        paused->PauseTimer();
        float atPause = paused->GetTimerPercent();
        EXPECT_EQ(paused->timerImage->color, paused->freezeColor);
        Frames(pausedFrames);
        EXPECT_FLOAT_EQ(paused->GetTimerPercent(), atPause);
        EXPECT_EQ(paused->timerImage->color, paused->freezeColor);
        paused->ResumeTimer();
        // From here the paused bar runs exactly pausedFrames behind the reference.
        for (int j = 1; j <= 20; ++j) {
            Frames(1);
            // Paused frames do not enter the formula. After 40 frames before the pause and 20
            // after it the bar is at 1 - 60/180, or 0.667, however long the pause was.
            float expected = 1 - static_cast<float>((40 + j) * kFrame / 3);
            EXPECT_NEAR(paused->GetTimerPercent(), expected, 1e-5) << "frame " << j << " after resuming";
        }
        // Both bars had run the same 40 frames when the pause began, so pausing must not have
        // moved the bar.
        EXPECT_NEAR(referenceBars[39], atPause, 1e-6);
        engine::Destroy(reference->GetNode());
        engine::Destroy(paused->GetNode());
        Frames(1);
    }
}

struct TimeChange {
    const char* name;
    float seconds;  // added when positive, removed when negative
    // The value includes the one frame that runs between the change and the reading, hence the
    // 1/60 in the cases.
    float barNextFrame;
};

class CustomerTimerTimeChanges : public CustomerTimerTest, public ::testing::WithParamInterface<TimeChange> {};

TEST_P(CustomerTimerTimeChanges, MoveTheBarButNeverBeyondFullOrEmpty) {
    const TimeChange& c = GetParam();
    CustomerTimer* timer = Start(1);
    Frames(30);  // half the patience used
    if (c.seconds > 0) {
        timer->AddTime(c.seconds);
    } else {
        // `RemoveTime` takes a positive amount, so the sign that marks a removal in the case is
        // turned round.
        timer->RemoveTime(-c.seconds);
    }
    Frames(1);
    EXPECT_NEAR(timer->GetTimerPercent(), c.barNextFrame, 1e-4);
}

// Half a second of 1 s is used before each change. Adding 0.25 s gives 1 - 0.267 = 0.733 a frame
// later, and removing it gives 0.233. Adding 10 s stops at full, and the next frame takes it to
// 0.983, so the surplus is not saved up.
INSTANTIATE_TEST_SUITE_P(Changes, CustomerTimerTimeChanges,
                         ::testing::Values(TimeChange{"AddQuarter", 0.25f, 1 - (0.5f + 1 / 60.0f - 0.25f)},
                                           TimeChange{"AddMoreThanWasUsedShowsFull", 10, 1 - 1 / 60.0f},
                                           TimeChange{"RemoveQuarter", -0.25f, 1 - (0.5f + 1 / 60.0f + 0.25f)},
                                           TimeChange{"RemoveMoreThanIsLeftShowsEmpty", -10, 0}),
                         [](const ::testing::TestParamInfo<TimeChange>& info) { return std::string(info.param.name); });

TEST_F(CustomerTimerTest, RemovingMoreThanIsLeftEmptiesAtOnceAndEndsTheCountNextFrame) {
    CustomerTimer* timer = Start(1);
    Frames(30);
    // Only 0.5 s is left, so 0.8 s overshoots. The bar must stop at zero instead of going
    // negative.
    timer->RemoveTime(0.8f);
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 0);
    EXPECT_TRUE(timer->IsCounting());
    Frames(1);
    EXPECT_FALSE(timer->IsCounting());
}

TEST_F(CustomerTimerTest, RefillFromEmptyTakesNinetyFramesThenCountsAgain) {
    CustomerTimer* timer = Start(1);
    // One frame more than the patience lasts, so the count has already ended and the refill has to
    // start it anew.
    Frames(61);
    ASSERT_FLOAT_EQ(timer->GetTimerPercent(), 0);
    timer->ResetTimer(false);
    EXPECT_TRUE(log.Contains("Customer Timer resetTime: "));
    EXPECT_TRUE(log.Contains("Customer Timer Reset"));
    // Each frame closes 5 % of the gap (3 per second at 60 fps) until the bar is above 0.99: 1.5 s.
    Frames(45);
    // The power is 46 after 45 frames because `ResetTimer` takes the first step within the call.
    // The gap is 0.0104 after 89 steps and 0.0099 after 90, so the 90th step is the one that
    // passes 0.99.
    EXPECT_NEAR(timer->GetTimerPercent(), 1 - std::pow(0.95, 46), 1e-4);
    EXPECT_EQ(timer->timerImage->color, timer->freezeColor);
    // The helper counts only its own frames, so the 45 already stepped are added.
    EXPECT_EQ(45 + FramesUntilRefilled(), 90);
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 1);
    EXPECT_FALSE(timer->IsRefilling());
    Frames(1);
    EXPECT_NEAR(timer->GetTimerPercent(), 1 - 1 / 60.0, 1e-5);
}

TEST_F(CustomerTimerTest, ResetTimerDuringARefillOnlyLogs) {
    CustomerTimer* timer = Start(1);
    Frames(30);
    timer->ResetTimer(false);
    Frames(10);
    float bar = timer->GetTimerPercent();
    // Cleared so that the single line expected below can only come from the second call.
    log.Clear();
    timer->ResetTimer(true);
    EXPECT_TRUE(log.Contains("Customer Timer resetTime: Routine"));
    EXPECT_EQ(log.Lines().size(), 1u);
    // The second call passes true where the first passed false, yet the pause state does not
    // change: during a refill the argument has no effect.
    EXPECT_FALSE(timer->TimerPaused());
    Frames(1);
    EXPECT_GT(timer->GetTimerPercent(), bar);
    FramesUntilRefilled();
    EXPECT_EQ(log.Count("Customer Timer Reset Finish"), 1);
    EXPECT_FALSE(timer->TimerPaused());
}

TEST_F(CustomerTimerTest, FreezeRefillsAndKeepsTheBarFull) {
    CustomerTimer* timer = Start(1);
    Frames(30);
    timer->ResetTimer(false);
    // Pausing after the refill has begun does not stop it. The pause takes effect on the count
    // that follows, which holds the bar at full.
    timer->PauseTimer();
    timer->EnableHeartParticles();
    FramesUntilRefilled();
    // Two seconds, twice the patience, so a bar that was still counting would be empty by now.
    Frames(120);
    EXPECT_FLOAT_EQ(timer->GetTimerPercent(), 1);
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_TRUE(timer->heartParticles->ActiveSelf());
}

TEST_F(CustomerTimerTest, SecondChanceRefillsEveryShownBarUnpausedWithOneRefillAtATime) {
    CustomerTimer* timer = Start(1);
    CustomerTimer* hidden = Make();
    Frames(30);
    // Paused on purpose, so that the second chance has a pause to lift.
    timer->PauseTimer();
    SecondChancePanel::OnUseSecondChance.Raise();
    EXPECT_TRUE(log.Contains("Customer Timer OnUseSecondChance"));
    EXPECT_FALSE(timer->TimerPaused());
    EXPECT_TRUE(timer->IsRefilling());
    Frames(10);
    // A second one during the refill starts a fresh refill in place of the running one.
    SecondChancePanel::OnUseSecondChance.Raise();
    EXPECT_EQ(log.Count("Customer Timer Reset"), 2);
    FramesUntilRefilled();
    // Five frames of normal counting must bring the bar below full, which shows that the pause did
    // not return after the refill.
    Frames(5);
    // Two refills were started but only one ended, so the first was dropped and did not run on
    // beside the second.
    EXPECT_EQ(log.Count("Customer Timer Reset Finish"), 1);
    EXPECT_LT(timer->GetTimerPercent(), 1);
    EXPECT_FALSE(hidden->IsRefilling());
    // Two raises give two lines although two bars exist: the hidden one did not react to either.
    EXPECT_EQ(log.Count("Customer Timer OnUseSecondChance"), 2);
}

}  // namespace
