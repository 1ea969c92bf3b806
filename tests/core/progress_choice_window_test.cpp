// The progress choice over the game's popups and a real save manager: the conflict message before the window,
// the two summaries, and each choice confirmed and applied (the cloud record taking the local one's place, or the
// local record sent to the cloud before the game goes on, saved or not).
#include "core/progress_choice_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_sounds.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/save_progress_panel.h"
#include "data/save/play_fab_save_data.h"
#include "data/save/serializable_progress_data.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/text.h"
#include "support/save_manager_fixture.h"
#include "support/ui_driver.h"

namespace {

using L = LEVEL_DIFFICULTY;

// Sets a cloud record and a local record against each other and follows the player's choice
// through to the resolved event. SetUp builds the two records through the real save manager, then
// puts the popups and the choice window over them. A test then calls ShowCompareWindow, answers
// the conflict message, chooses a side and accepts the confirmation. The message popup serves both
// questions, so each message must finish closing before the next is prompted. resolvedCount tells
// whether the game was let go on.
class ProgressChoiceWindowTest : public SaveManagerTest {
protected:
    void SetUp() override {
        SaveManagerTest::SetUp();
        // The tests compare popup titles with these English texts, so a change here must be
        // matched in the checks.
        Localization::Parse(
            "Key,English\n"
            "Label.Conflict,Progress conflict\n"
            "Label.ConflictDesc,Choose which one to keep.\n"
            "Label.ConflictAccept,Are you sure?\n"
            "Label.ConflictAcceptDesc,The other progress will be lost for good.\n");
        // These nodes give the driver a canvas and input to tap through; the window is later
        // placed under the node found by the name Canvas.
        engine::Node::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::Node::Create("InputDispatcher")->AddComponent<engine::InputDispatcher>();
        auto audio = std::make_unique<engine::Node>("AudioManager");
        audio->AddComponent<AudioManager>()->audioMixer = GameSounds::CreateMixer();
        engine::Instantiate(std::move(audio));
        PopUpManager::RegisterTemplates();
        engine::Resources::Instantiate(PopUpManager::kTemplatePath);
        popups = PopUpManager::Instance();

        // The cloud holds nine stars, the device one.
        SetLevels(*manager->PlayerData(), {L::THREE_STAR, L::THREE_STAR, L::THREE_STAR});
        // The order makes the conflict: nine stars are saved to the cloud, then the same player
        // data is set back to one star, and only then is the cloud record loaded. Saving after the
        // second SetLevels would leave both sides with one star.
        manager->CloudData().SaveToCloud();
        Frames(1);
        SetLevels(*manager->PlayerData(), {L::ONE_STAR, L::UNLOCKED, L::LOCKED});
        manager->CloudData().LoadFromPlayFab();
        // The backend answers on a later frame, so the loaded record is only there after this
        // step.
        Frames(1);
        // Stops here if there is no cloud record, since the tests would have nothing to compare.
        ASSERT_TRUE(manager->CloudData().GetSerializedCloudSave().has_value());

        RegisterProgressChoiceTemplates();
        engine::Node* node = engine::Resources::Instantiate(kProgressChoiceWindowTemplate, ui.Find("Canvas"));
        window = node->GetComponent<ProgressChoiceWindow>();
        resolved = window->OnProgressResolved.Add([this] { ++resolvedCount; });
        Frames(1);
    }

    engine::Node* WindowNode() const { return window->GetNode(); }
    // Gives an empty string when the message is not on screen, so a title left in a hidden popup
    // cannot match.
    std::string PopUpTitle() const {
        return ui.IsShown(popups->popUp.Get()) ? ui.TextOf(popups->title->GetNode()) : "";
    }
    // The records hold a single world, so exactly one summary row is expected; another number
    // gives "?", which no check accepts.
    std::string StarsShown(const engine::Ref<SaveProgressPanel>& side) const {
        engine::Node* content = side->worldsProgressParent->GetNode();
        return content->ChildCount() == 1 ? ui.TextOf(content->Child(0)->Find("TotalStars")) : "?";
    }
    // Chooses a side and accepts the confirmation.
    void Choose(const engine::Ref<SaveProgressPanel>& side) {
        ui.Tap(side->GetNode()->Find("ChooseButton"));
        Frames(23);  // the button's squeeze
        // A failure here returns from this helper only; the calling test goes on with its own
        // checks.
        ASSERT_EQ(PopUpTitle(), "Are you sure?");
        ui.Tap(popups->acceptButton->GetNode());
    }

    UiDriver ui{engine};
    PopUpManager* popups = nullptr;
    ProgressChoiceWindow* window = nullptr;
    int resolvedCount = 0;
    // Kept as a member so the listener lasts as long as the test.
    engine::Subscription resolved;
};

// Both ways out of the conflict message lead to the window, as closing it does not skip the
// choice.
TEST_F(ProgressChoiceWindowTest, ShowsBothSummariesOnceTheConflictMessageIsAcceptedOrClosed) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "closed");
        window->ShowCompareWindow(*manager);
        EXPECT_FALSE(WindowNode()->ActiveSelf());
        EXPECT_EQ(PopUpTitle(), "Progress conflict");
        ui.Tap(accept ? popups->acceptButton->GetNode() : popups->closeButton->GetNode());
        EXPECT_TRUE(ui.IsShown(WindowNode()));
        // Hidden by hand, because the next pass starts by checking that the window is not shown
        // yet.
        WindowNode()->SetActive(false);
        Frames(30);  // the message popup's close
    }
}

TEST_F(ProgressChoiceWindowTest, TakingTheCloudProgressReplacesTheLocalRecordAndGoesOn) {
    window->ShowCompareWindow(*manager);
    ui.Tap(popups->acceptButton->GetNode());
    // Without this wait the confirmation would be asked for during the conflict message's close
    // and held back.
    Frames(30);
    EXPECT_EQ(StarsShown(window->localProgress), "1");
    EXPECT_EQ(StarsShown(window->cloudProgress), "9");

    // SetUp has already sent an update, so only the difference from this count matters.
    size_t sent = backend->Updates().size();
    Choose(window->cloudProgress);
    EXPECT_FALSE(window->OverrideWithLocal());
    EXPECT_FALSE(WindowNode()->ActiveSelf());
    // The player data held one star until here, so nine shows that the cloud record was applied.
    EXPECT_EQ(Stars(*manager->PlayerData()), 9);
    EXPECT_EQ(resolvedCount, 1);
    EXPECT_EQ(backend->Updates().size(), sent) << "nothing is sent to the cloud";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Progress choice: taking the cloud progress"));
}

// A failed save must not lock the player out: the event comes once the cloud answers, whatever the
// answer is, and the local stars stay.
TEST_F(ProgressChoiceWindowTest, KeepingTheLocalProgressSendsItToTheCloudAndGoesOnWhenTheCloudAnswers) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "save failed" : "saved");
        resolvedCount = 0;
        window->ShowCompareWindow(*manager);
        ui.Tap(popups->acceptButton->GetNode());
        Frames(30);

        size_t sent = backend->Updates().size();
        // Set after the count is taken and before the choice, so that the failure hits the save
        // the choice triggers.
        if (fails) backend->FailNextUpdate({"The service is down", {}});
        // The delay opens a gap in which the window is already gone but the event has not come,
        // which is what the checks before Frames(3) look at.
        backend->SetAnswerFrames(3);
        Choose(window->localProgress);
        EXPECT_TRUE(window->OverrideWithLocal());
        EXPECT_FALSE(WindowNode()->ActiveSelf());
        EXPECT_EQ(resolvedCount, 0) << "the game waits for the cloud's answer";
        Frames(3);
        EXPECT_EQ(resolvedCount, 1);
        EXPECT_EQ(Stars(*manager->PlayerData()), 1);
        if (!fails) {
            // The update must carry the local progress in its serialized form; a failed save is
            // not counted here.
            ASSERT_EQ(backend->Updates().size(), sent + 1);
            EXPECT_EQ(backend->Updates().back().at("Worlds"),
                      manager->PlayerData()->progress->Serialize(false).ToJsonText());
        }
        // The window no longer listens: a later choose press applies nothing.
        Frames(30);
        // Called directly, since the window is hidden and its button cannot be tapped. A listener
        // left over from the comparison would bring the confirmation up again.
        window->localProgress->ChooseProgress();
        EXPECT_NE(PopUpTitle(), "Are you sure?");
    }
}

// Passing false takes the cloud side. No message or confirmation comes first, and the event is
// raised within the call.
TEST_F(ProgressChoiceWindowTest, ADecidedComparisonAppliesWithoutTheWindow) {
    window->ApplySelection(*manager, false);
    EXPECT_EQ(Stars(*manager->PlayerData()), 9);
    EXPECT_EQ(resolvedCount, 1);
    EXPECT_FALSE(WindowNode()->ActiveSelf());
}

}  // namespace
