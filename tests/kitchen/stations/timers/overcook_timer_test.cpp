// The countdown from cooked to burnt: its frames with each boost, the burn warning, lessons where nothing burns
// and the restart of a second chance.
#include "kitchen/stations/timers/overcook_timer.h"

#include <gtest/gtest.h>

#include "data/content/content_database.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "kitchen/station_timer_fixture.h"
#include "platform/ui/image.h"
#include "ui/level/second_chance_panel.h"

namespace {

// Runs overcook timers on exact frames and compares the recorded events, with their offsets from
// the start frame, to a full expected list. The no-burn boost is read at the start and again
// during the count, so some tests set it before StartInFrame and others after nine frames. Whether
// the end of the count burns the product also depends on the lesson of the current level. The
// chosen length keeps both the end and the three-quarter mark away from a whole frame, so rounding
// cannot shift either.
constexpr float kOvercookTime = 0.51f;  // 30.6 frames; 0.75 of it is 22.95 frames

struct OvercookCase {
    const char* name;
    bool instantCook;
    bool noBurn;
    // The whole list is compared, so an event missing here must not happen at all.
    std::vector<std::string> expected;
};

class OvercookTimerFrames : public StationTimerTest, public ::testing::WithParamInterface<OvercookCase> {};

TEST_P(OvercookTimerFrames, FinishesLeavesAndHidesOnTheseFrames) {
    const OvercookCase& c = GetParam();
    // Both boosts are set before the start because no-burn already acts in the start frame, where
    // it hides the timer at +0.
    controller->blockInstantCook = c.instantCook;
    controller->blockNoBurn = c.noBurn;
    auto* timer = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(timer, kOvercookTime);
    RunUntilHidden(timer);
    EXPECT_EQ(records, c.expected);
}

// Instant cook expects the same list as no boost, so it has no effect on this count. The out clip
// takes 30 frames, which leads from +31 to +61.
INSTANTIATE_TEST_SUITE_P(
    Boosts, OvercookTimerFrames,
    ::testing::Values(
        // The product burns as the count ends (+31), then the out clip plays before the timer hides.
        OvercookCase{"NoBoost", false, false, {"finish +31", "out +31 late", "hidden +61"}},
        OvercookCase{"InstantCook", true, false, {"finish +31", "out +31 late", "hidden +61"}},
        // Started under no-burn: hidden at once, no event at all.
        OvercookCase{"NoBurn", false, true, {"hidden +0"}}),
    [](const ::testing::TestParamInfo<OvercookCase>& info) { return std::string(info.param.name); });

using OvercookTimerTest = StationTimerTest;

TEST_F(OvercookTimerTest, NoBurnTakenDuringTheCountKeepsTheProductCooked) {
    auto* timer = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(timer, kOvercookTime);
    Frames(9);
    // Set after frame +9, the boost is noticed in +10. The timer then raises disable in place of
    // finish, and 30 frames of the out clip bring the hiding to +40.
    controller->blockNoBurn = true;
    RunUntilHidden(timer);
    EXPECT_EQ(records, (std::vector<std::string>{"disable +10", "out +10 late", "hidden +40"}));
}

TEST_F(OvercookTimerTest, TurnsRedAndBurnsInTheFirstFrameTheFractionReachesThreeQuarters) {
    auto* timer = Make<OvercookTimer>(BuildOvercookTimer(animations));
    auto* animator = timer->GetComponent<engine::Animator>();
    StartInFrame(timer, kOvercookTime);
    // Stays at -1 if the timer never turns red, which makes the final comparison fail.
    int64_t firstRed = -1;
    // Checked in each frame of the count, so the sprite, the animator's bool and the fraction have
    // to change together, neither early nor late.
    while (timer->IsCounting()) {
        bool red = timer->timerImage->sprite == timer->timerRed;
        EXPECT_EQ(red, timer->Lerp() >= OvercookTimer::kBurnWarning) << "frame +" << Frame();
        EXPECT_EQ(animator->GetBool("Burn"), red) << "frame +" << Frame();
        if (red && firstRed < 0) {
            firstRed = Frame();
            // The animator must have entered its Burn state by the end of the first red frame, not
            // one frame later.
            EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Burn"));
        }
        if (!red) {
            EXPECT_EQ(timer->timerImage->sprite, timer->timerYellow);
        }
        Frames(1);
    }
    // Frame +n has taken n + 1 steps: +21 gives 22 / 30.6 = 0.719 and +22 gives 23 / 30.6 = 0.752,
    // the first value past 0.75.
    EXPECT_EQ(firstRed, 22);
}

TEST_F(OvercookTimerTest, FillIsColouredByTheFractionUnlessInverted) {
    auto expectNear = [](engine::Color a, engine::Color b) {
        EXPECT_NEAR(a.r, b.r, 1e-5);
        EXPECT_NEAR(a.g, b.g, 1e-5);
        EXPECT_NEAR(a.b, b.b, 1e-5);
        EXPECT_NEAR(a.a, b.a, 1e-5);
    };
    auto* timer = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(timer, kOvercookTime);
    Frames(19);
    // Twenty steps taken; the colour is that of the fraction before the last one.
    expectNear(timer->timeFilled->color, timer->colorGradient.Evaluate(19 / (60 * kOvercookTime)));

    auto* inverted = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(inverted, kOvercookTime, true);
    Frames(19);
    // An inverted fill ignores the gradient and stays white. Its amount is what is left of the
    // count: 1 - 19 / 30.6 = 0.379.
    expectNear(inverted->timeFilled->color, engine::Color::White());
    EXPECT_NEAR(inverted->timeFilled->FillAmount(), 1 - 19 / (60 * kOvercookTime), 1e-5);
}

TEST_F(OvercookTimerTest, SecondChanceRestartsAShownTimerFromTheBeginning) {
    auto* shown = Make<OvercookTimer>(BuildOvercookTimer(animations));
    auto* hidden = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(shown, kOvercookTime);
    Frames(24);
    // Frame +24 has taken 25 steps, 25 / 30.6 = 0.817, so the timer is already red and the restart
    // has a warning to undo.
    ASSERT_GT(shown->Lerp(), OvercookTimer::kBurnWarning);
    // Raised inside the update of frame +25 and not between frames, so that the restart and the
    // first new step share that frame.
    probe->AtUpdate([] { SecondChancePanel::OnUseSecondChance.Raise(); });
    Frames(1);
    // The restarted count took its first step in frame +25.
    EXPECT_NEAR(shown->Lerp(), 1 / (60 * kOvercookTime), 1e-6);
    EXPECT_FLOAT_EQ(shown->timeFilled->FillAmount(), 0);
    EXPECT_EQ(shown->timerImage->sprite, shown->timerYellow);
    // The second timer was never started. It must not be brought up by the same event.
    EXPECT_FALSE(hidden->GetNode()->ActiveSelf());
    RunUntilHidden(shown);
    // These are the frames of an ordinary count moved on by 25: 31 becomes 56 and 61 becomes 86.
    EXPECT_EQ(records, (std::vector<std::string>{"finish +56", "out +56 late", "hidden +86"}));
}

// Lessons: a lesson level whose tutorial forbids burning ends the count without burning, except when replayed.
const char* kLessons = R"({"assets": [
  {"name": "NoBurnLesson", "kind": "TutorialLevelSO", "cantBurn": true, "easyCombo": false, "tutorialPlates": [],
   "instanceCustomers": 0, "blockCustomers": false, "lowTimer": false, "tutorialCustomers": [],
   "tutorialSteps": ["Hello"]},
  {"name": "BurningLesson", "kind": "TutorialLevelSO", "cantBurn": false, "easyCombo": false, "tutorialPlates": [],
   "instanceCustomers": 0, "blockCustomers": false, "lowTimer": false, "tutorialCustomers": [],
   "tutorialSteps": ["Hello"]},
  {"name": "Hello", "kind": "TutorialRestaurantStepSO", "restaurantStepType": "Click", "stepText": "",
   "customerMenuCircle": false, "chefPosition": {"x": 0, "y": 0}, "reverse": false, "enableHand": false,
   "flipHand": false, "handRotation": 0}
]})";

struct LessonCase {
    const char* name;
    const char* lesson;  // null: not a lesson level
    // The replay case: a farm level lets the product burn even when its lesson forbids it.
    bool farmLevel;
    bool burns;
};

class OvercookTimerLessons : public StationTimerTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(OvercookTimerLessons, BurnsUnlessTheLessonForbidsIt) {
    const LessonCase& c = GetParam();
    ContentDatabase db;
    RegisterContentKinds(db);
    ASSERT_TRUE(db.LoadTexts({{"tutorial/lessons.json", kLessons}})) << db.ErrorReport();
    LevelDifficultySO level;
    // A null tutorial stands for an ordinary level, where burning is allowed.
    level.tutorial = c.lesson ? db.Get<TutorialLevelSO>(c.lesson) : nullptr;
    controller->currentLevel = &level;
    controller->SetIsFarmLevel(c.farmLevel);

    auto* timer = Make<OvercookTimer>(BuildOvercookTimer(animations));
    StartInFrame(timer, kOvercookTime);
    RunUntilHidden(timer);
    std::vector<std::string> expected = {"out +31 late", "hidden +61"};
    // Burning only adds finish, and it goes in front because it comes before out in the same
    // frame. The leaving and hiding frames are equal either way.
    if (c.burns) expected.insert(expected.begin(), "finish +31");
    EXPECT_EQ(records, expected);
}

// The two NoBurnLesson cases differ in the farm flag alone, so that flag accounts for their
// different results.
INSTANTIATE_TEST_SUITE_P(Levels, OvercookTimerLessons,
                         ::testing::Values(LessonCase{"NotALesson", nullptr, false, true},
                                           LessonCase{"LessonWithoutBurning", "NoBurnLesson", false, false},
                                           LessonCase{"ReplayOfLessonWithoutBurning", "NoBurnLesson", true, true},
                                           LessonCase{"LessonThatBurns", "BurningLesson", false, true}),
                         [](const ::testing::TestParamInfo<LessonCase>& info) { return std::string(info.param.name); });

}  // namespace
