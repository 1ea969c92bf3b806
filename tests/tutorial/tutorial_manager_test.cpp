// The world map's lesson runner: the input gate over a real button, the click cooldown, the fail-safe and the
// end of a lesson.
#include "tutorial/tutorial_manager.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "platform/device/system_language.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_highlight_element.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"

namespace {

// A single button under the runner is enough to tell two things apart: `clicked` counts clicks
// that reach the button, `advanced` counts steps the runner ends. A press can raise either one
// without the other.
class TutorialManagerTest : public EngineTest {
protected:
    void SetUp() override {
        // A fixed screen size keeps the positions pressed below the same on every machine.
        engine::Screen::SetSize(720, 1280);
        engine::Node* root = engine::Node::Create("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::InputDispatcher>();
        auto* rect = engine::RectTransform::Create("Play", root);
        // Anchored at the corner (0, 0), so the anchored position is measured from there and a
        // press at (360, 300) lands on the button.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({360, 300});
        rect->GetNode()->AddComponent<engine::Image>();
        play = rect->GetNode()->AddComponent<engine::Button>();
        clicks = play->onClick.Add([this] { ++clicked; });
        // The hook stands in for the lesson, so that a step's end can be counted without playing a
        // real one.
        runner = TutorialManager::Create(root);  // over the button, as the lesson layer is
        runner->afterCurrentStep = [this] { ++advanced; };
        Frames(1);
    }
    // Down and up come in the same frame, and the frame that follows handles them as one press.
    void Press(engine::Vec2 at) {
        engine::PointerInput::Down(at);
        engine::PointerInput::Up(at);
        Frames(1);
    }

    engine::Button* play = nullptr;
    TutorialManager* runner = nullptr;
    engine::Subscription clicks;
    int clicked = 0;
    int advanced = 0;
};

// A press must pass three hurdles: it has to be on the target, input has to be open, and the last
// accepted press has to be at least 0.25 s old. Each is tried while the others are met.
TEST_F(TutorialManagerTest, OnlyThePressOnTheTargetGetsThroughAndCountsOnce) {
    runner->currentStep = 1;
    runner->highlightElement->GetNode()->SetActive(true);
    // Setting the target also opens the hole over it and shows the hand, which the next two checks
    // rely on.
    runner->SetCurrentButton(play);
    EXPECT_FALSE(runner->highlightElement->OpenHoles().empty()) << "the spotlight is over the button";
    EXPECT_TRUE(runner->hand->ActiveSelf());
    Press({100, 1000});
    EXPECT_EQ(clicked, 0) << "outside the target";
    EXPECT_EQ(advanced, 0);
    Press({360, 300});
    EXPECT_EQ(clicked, 1) << "the gate clicks the button itself";
    EXPECT_EQ(advanced, 1) << "and its tracked click is not counted again";
    // Input is opened again as a next step would do it, so the cooldown is what stops the
    // following press.
    runner->UnlockInteraction();
    Press({360, 300});
    EXPECT_EQ(advanced, 1) << "within 0.25 s of the last accepted press";
    // 0.3 s is past the 0.25 s cooldown, so the same press is now accepted and takes the count
    // from 1 to 2.
    Seconds(0.3);
    runner->UnlockInteraction();
    Press({360, 300});
    EXPECT_EQ(advanced, 2);
}

TEST_F(TutorialManagerTest, NoClickStepSwallowsThePressOnce) {
    runner->SetCurrentButton(play);
    // For one press the step advances without clicking the target. The flag puts itself back, so a
    // lesson has to clear it anew for each such step.
    runner->callButton = false;
    Press({360, 300});
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(advanced, 1);
    EXPECT_TRUE(runner->callButton) << "the next accepted press clicks again";
}

// No target is set, so a press in a corner far from the button is enough.
TEST_F(TutorialManagerTest, WithoutATargetAnyPressAdvancesWhileInputIsOn) {
    Press({50, 50});
    EXPECT_EQ(advanced, 1);
    Press({50, 50});
    EXPECT_EQ(advanced, 1) << "the step is in progress until the next one enables input";
    // The step is released and the cooldown waited out, which leaves the switched-off input as the
    // reason the press is refused.
    runner->interactable = false;
    runner->stepInProgress = false;
    Seconds(0.3);
    Press({50, 50});
    EXPECT_EQ(advanced, 1) << "input off";
}

// The limit is bracketed: nothing has run at 5.9 s and the action has run once at 6.1 s. The
// second fail-safe takes `ran` to 2, the value that the cancelled one must leave unchanged.
TEST_F(TutorialManagerTest, FailSafeRunsItsActionWithAWarningAfterItsTime) {
    int ran = 0;
    runner->StartStepFailSafe([&] { ++ran; }, "TutorialAfter1_1.WaitRestaurantLevels",
                              TutorialManager::STEP_FAILSAFE_TIMEOUT);
    Seconds(5.9);
    EXPECT_EQ(ran, 0);
    Seconds(0.2);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Tutorial fail-safe triggered (TutorialAfter1_1.WaitRestaurantLevels)"));
    runner->StartStepFailSafe([&] { ++ran; }, "", 1);
    Seconds(1.1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tutorial fail-safe triggered (Unknown)"));
    runner->StartStepFailSafe([&] { ++ran; }, "x", 1);
    runner->CancelStepFailSafe();
    Seconds(2);
    EXPECT_EQ(ran, 2) << "a cancelled fail-safe never runs";
}

TEST_F(TutorialManagerTest, EndTutorialClearsBothHoldsAndThePointers) {
    TutorialSelection selection;
    selection.lesson = "TutorialAfter1_1";
    // Both stops the map's own windows and the daily reward from opening by themselves. FirstOnly,
    // tried at the end, stops just the former.
    selection.hold = TutorialSelection::Hold::Both;
    ASSERT_TRUE(runner->Arm(selection, [] {}));
    EXPECT_EQ(runner->currentStep, 0);
    EXPECT_TRUE(WorldMenuController::InterruptAutoOpen);
    EXPECT_TRUE(TutorialManager::InterruptAutoOpenDailyReward);
    // Spotlight, hand and chef are brought up first, so that finding them hidden afterwards is due
    // to EndTutorial.
    runner->highlightElement->GetNode()->SetActive(true);
    runner->SetCurrentButton(play);
    runner->UpdateTutorialText("Tutorial.After5_1.Step0", TutorialManager::CHEF_POS::UP);
    runner->EndTutorial();
    EXPECT_EQ(runner->currentStep, -1);
    EXPECT_FALSE(WorldMenuController::InterruptAutoOpen);
    EXPECT_FALSE(TutorialManager::InterruptAutoOpenDailyReward);
    EXPECT_FALSE(runner->highlightElement->GetNode()->ActiveSelf());
    EXPECT_FALSE(runner->hand->ActiveSelf());
    EXPECT_FALSE(runner->chef->ActiveSelf());
    EXPECT_EQ(runner->currentButton, nullptr);
    // Raising the event directly goes round the input gate, so a listener left on the button would
    // show up as an advance.
    play->onClick.Raise();
    EXPECT_EQ(advanced, 0) << "the tracked listener is gone";

    // The runner can be armed again after an end, and the daily reward's hold does not come back
    // from the earlier lesson.
    selection.hold = TutorialSelection::Hold::FirstOnly;
    ASSERT_TRUE(runner->Arm(selection, [] {}));
    EXPECT_TRUE(WorldMenuController::InterruptAutoOpen);
    EXPECT_FALSE(TutorialManager::InterruptAutoOpenDailyReward);
}

TEST_F(TutorialManagerTest, TheBubbleFollowsALanguagePickedWhileItShows) {
    // The argument WorldName.1 is itself a key, so following a language change means looking up
    // both the sentence and the name that fills {0}.
    Localization::Parse(
        "Key,English,French\nTutorial.CongratulationsAndTravel,Travel to {0},Pars pour {0}\n"
        "WorldName.1,Sunny City,Ville Ensoleillee\n");
    SystemLanguage language = SystemLanguage::English;
    // The source reads the local variable by reference. Changing the variable alone does not
    // update the bubble; the event raised below does.
    Localization::SetLanguageSource([&language] { return language; });
    runner->UpdateTutorialText("Tutorial.CongratulationsAndTravel", "WorldName.1", TutorialManager::CHEF_POS::MIDDLE);
    EXPECT_EQ(runner->tutText->text, "Travel to Sunny City");
    language = SystemLanguage::French;
    Localization::onLanguageChanged.Raise(language);
    EXPECT_EQ(runner->tutText->text, "Pars pour Ville Ensoleillee") << "the text and its argument both follow";
}

// The wait for the last level's rewards on the map: the lesson goes on when they have landed, at once when none
// fly, and after 5 s of real time when they never land.
struct FeedbackCase {
    const char* name;
    bool flying;         // rewards are flying when the lesson would start
    double landsAfter;   // seconds until they land; below 0: never
    double startsAfter;  // seconds until the lesson goes on
};

class RewardFeedbackWaitTest : public TutorialManagerTest, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(RewardFeedbackWaitTest, TheLessonGoesOnOnceTheRewardsHaveLanded) {
    const FeedbackCase& c = GetParam();
    engine::Node* screenNode = engine::Node::Create("WorldInterface");
    auto* screen = screenNode->AddComponent<WorldInterface>();
    // The screen is handed to the runner directly, since this fixture builds no world map.
    runner->worldInterfaceInstance = screen;
    engine::Time::SetTimeScale(0);  // the wait is in real time
    // Flying has to be reported before the wait begins, because a wait that finds nothing in
    // flight goes on at once.
    if (c.flying) screen->NotifyAdditionalRewardFeedbackStarted(nullptr);
    int started = 0;
    runner->WaitForRewardFeedbackThen([&] { ++started; });
    const double step = 0.25;
    double waited = 0;
    // Seven seconds lie beyond the 5 s limit, so a lesson that never goes on ends the loop and
    // fails the check below instead of hanging.
    for (; waited < 7 && started == 0; waited += step) {
        // A negative `landsAfter` means that landing is never reported. The in-progress check
        // keeps the landing from being reported twice.
        if (c.landsAfter >= 0 && waited >= c.landsAfter && screen->RewardFeedbackInProgress())
            screen->NotifyAdditionalRewardFeedbackFinished();
        if (started == 0) Seconds(step);
    }
    EXPECT_EQ(started, 1);
    // Time is sampled in steps of 0.25 s, and the loop adds one more step after the landing: for
    // rewards landing at 2 s `waited` can end at 2.25. Two steps of tolerance cover this.
    EXPECT_NEAR(waited, c.startsAfter, 2 * step);
    // NoneFlying has a negative `landsAfter` as well, so `flying` is needed to expect the warning
    // just for rewards that never land.
    EXPECT_EQ(log.Contains(LogLevel::Warning,
                           "TutorialManager: the reward feedback has not landed in time; the lesson goes on"),
              c.landsAfter < 0 && c.flying);
    // More than the 5 s limit passes and the feedback is finished once more; neither the old timer
    // nor a late landing may start the lesson again.
    Seconds(6);
    screen->FinishRewardFeedback();
    EXPECT_EQ(started, 1) << "the lesson goes on once";
}

INSTANTIATE_TEST_SUITE_P(Feedback, RewardFeedbackWaitTest,
                         testing::Values(FeedbackCase{"NoneFlying", false, -1, 0},
                                         FeedbackCase{"LandingAfterTwoSeconds", true, 2, 2},
                                         FeedbackCase{"NeverLanding", true, -1, 5}),
                         [](const testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.name); });

}  // namespace
