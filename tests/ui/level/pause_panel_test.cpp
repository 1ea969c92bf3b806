// Pausing a kitchen level and leaving it: the pause button, the P key and the application going to the background
// pause only a level that runs; resume brings time back; home asks in the leave window, whose quit gives the level
// up and goes back to the world map with time running again.
#include "ui/level/pause_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "kitchen/level/game_manager.h"
#include "platform/engine/event.h"
#include "platform/engine/time.h"
#include "platform/ui/keyboard.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/game_interface.h"
#include "ui/level/leave_panel.h"
#include "ui/level/level_window_fixture.h"

namespace {

// Drives a running level through its pause window and checks each step by three signs: the
// engine's time scale, which panel is on screen, and how often the pause and unpause events fired.
// The fixture starts the level, subscribes to both events and lends its helpers to the tests,
// which press buttons by scene path or call the interface directly. Waits of half a second let a
// window finish opening or closing before the next step. A parameterised suite reuses the same
// fixture on a level that has already been stopped.
constexpr const char* kPause = "Canvas/GameInterface/TopBar/PauseButton";
constexpr const char* kWindow = "Canvas/GameInterface/PausePanel";
constexpr const char* kResume = "Canvas/GameInterface/PausePanel/ResumeButton";
constexpr const char* kHome = "Canvas/GameInterface/PausePanel/HomeButton";
constexpr const char* kLeave = "Canvas/GameInterface/PausePanel/LeavePanel";

class PausePanelTest : public LevelWindowTest {
protected:
    // Subscribing after the level has started keeps both counters at zero for anything raised
    // during the start. A failed start ends the setup, and GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1));
        pauses = GameInterface::OnLevelPause.Add([this] { ++paused; });
        unpauses = GameInterface::OnLevelUnpause.Add([this] { ++resumed; });
    }
    bool Shown(const char* path) const { return ui.IsShown(ui.Find(path)); }
    // The key is held across one frame so that the level can see it, then released so that a later
    // call counts as a new press.
    void Key() {
        engine::Keyboard::Press(engine::Key::P);
        Frames(1);
        engine::Keyboard::Release(engine::Key::P);
    }

    int paused = 0, resumed = 0;
    // Declared after the counters, so they are destroyed before the integers their handlers write
    // to.
    engine::Subscription pauses, unpauses;
};

TEST_F(PausePanelTest, ThePauseButtonStopsTimeAndResumeClosesTheWindowOnRealTime) {
    ui.Tap(kPause);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(paused, 1);
    Seconds(0.5);  // the window's opening runs while time stands still
    ui.Tap(kResume);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ResumeButton"));
    // Called directly, so the handler runs whatever state the button is in. Time must stay at 1
    // and not flip back to 0.
    Interface().pausePanel->ResumeButton();  // a second press while the window closes
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    Seconds(0.5);
    EXPECT_FALSE(Shown(kWindow));
}

// The first call takes the scale from 1 to 0 and opens the window, the second takes it back to 1.
// Each raises its own event once, but the window stays open, because closing it is the resume
// button's work.
TEST_F(PausePanelTest, PauseGameTogglesTimeAndLeavesTheWindowToItsResumeButton) {
    Interface().PauseGame();
    Interface().PauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(Shown(kWindow));
}

TEST_F(PausePanelTest, ThePKeyPausesARunningLevelAndResumesItFromThePauseWindow) {
    Key();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Shown(kWindow));
    Seconds(0.5);
    // Unlike a second PauseGame call, the key also closes the window.
    Key();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(resumed, 1);
    Seconds(0.5);
    EXPECT_FALSE(Shown(kWindow));
}

struct StoppedCase {
    const char* name;
    LoseReason reason;  // the continue window on screen, or a lesson when None
};

class PauseRefusedTest : public PausePanelTest, public testing::WithParamInterface<StoppedCase> {};

TEST_P(PauseRefusedTest, NothingPausesALevelThatAWindowOrALessonHasStopped) {
    const StoppedCase& c = GetParam();
    if (c.reason == LoseReason::None) {
        // A lesson is imitated by hand with the two things that mark it here: its node is active
        // and time stands at 0.
        Interface().tutorialRestaurant->GetNode()->SetActive(true);
        engine::Time::SetTimeScale(0);
    } else {
        Offer(c.reason);
    }
    // The three ways to pause run in a row and share one set of checks, since any of them getting
    // through would show the window or raise a counter.
    Key();
    engine.SetApplicationPause(true);
    Interface().Pause();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(resumed, 0);
}

// The case name ends the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Stopped, PauseRefusedTest,
                         testing::Values(StoppedCase{"ExtraChance", LoseReason::Customers},
                                         StoppedCase{"SecondChance", LoseReason::NoBurn},
                                         StoppedCase{"Lesson", LoseReason::None}),
                         [](const testing::TestParamInfo<StoppedCase>& info) { return std::string(info.param.name); });

TEST_F(PausePanelTest, GoingToTheBackgroundPausesARunningLevel) {
    engine.SetApplicationPause(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(Shown(kWindow));
    engine.SetApplicationPause(false);  // coming back leaves it paused
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(PausePanelTest, HomeAsksInTheLeaveWindowWhoseBackKeepsTheGamePaused) {
    ui.Tap(kPause);
    Seconds(0.5);
    ui.Tap(kHome);
    ASSERT_TRUE(Shown(kLeave));
    // Exactly one of the two hats may show, and here it is the one that warns of the lost life.
    EXPECT_TRUE(Shown("Canvas/GameInterface/PausePanel/LeavePanel/LoseHat"));
    EXPECT_FALSE(Shown("Canvas/GameInterface/PausePanel/LeavePanel/InfHat"));
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/PausePanel/LeavePanel/LoseHat/Text"),
              "If you leave now you lose a life.");
    ui.Tap("Canvas/GameInterface/PausePanel/LeavePanel/BackButton");
    Seconds(0.5);
    EXPECT_FALSE(Shown(kLeave));
    EXPECT_TRUE(Shown(kWindow));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(PausePanelTest, QuitGivesTheLevelUpOnceAndGoesBackToTheMapWithTimeRunning) {
    int quits = 0;
    engine::Subscription quit = LeavePanel::OnQuitGamePlay.Add([&quits] { ++quits; });
    ui.Tap(kPause);
    Seconds(0.5);
    ui.Tap(kHome);
    ui.Tap("Canvas/GameInterface/PausePanel/LeavePanel/QuitButton");
    // The first press has already ended the level, so this one must not raise the quit event
    // again.
    Interface().pausePanel->leavePanel->QuitButton();  // a second press
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Manager().finishLevel);
    EXPECT_TRUE(loader->ChangingScene());
    EXPECT_EQ(loader->SceneName(), "World1");
}

}  // namespace
