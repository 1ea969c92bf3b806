// The portrait conversation: the content's conversation, the refused taps while it animates, its end by the last
// tap or by Skip with the completion called once, an empty conversation, and the tails on narrow screens.
#include "tutorial/dialogue_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/game_content_fixture.h"

namespace {

// Plays a three-line conversation on an overlay built under a bare canvas. Start hands over the
// lines with a callback that counts completions, and Opened lets the opening animation run out,
// before which taps and Skip are refused. From there the tests tap or skip and let simulated time
// pass, since the completion comes only after the closing animation.
class DialogueManagerTest : public EngineTest {
protected:
    void SetUp() override {
        canvas = engine::Node::Create("WorldInterface");
        canvas->AddComponent<engine::Canvas>();
        dialogue = DialogueManager::Create(canvas);
        // The third line spells its side in capitals on purpose, to show that case does not
        // matter.
        lines = {{2, 1, "Chef", "left", "Chef", "", "Dialogue.Level2.Line1"},
                 {2, 2, "Grandpa", "right", "Grandpa", "", "Dialogue.Level2.Line2"},
                 {2, 3, "Chef", "LEFT", "Chef", "", "Dialogue.Level2.Line3"}};
    }
    void Start() {
        dialogue->StartDialogue(lines, [this] { ++completed; });
    }
    // The extra 0.1 seconds carries the clock past the end of the animation. A failed ASSERT here
    // leaves only this helper, not the test that called it.
    void Opened() {
        Seconds(DialogueManager::kAnimateInSeconds + 0.1);
        ASSERT_TRUE(dialogue->InputEnabled());
    }

    engine::Node* canvas = nullptr;
    DialogueManager* dialogue = nullptr;
    std::vector<DialogueLine> lines;
    int completed = 0;
};

TEST_F(DialogueManagerTest, TheContentHoldsAConversationInOrder) {
    // The content root is shared by the whole process, so it is put back before the first ASSERT,
    // which could otherwise leave the test early with the root still changed.
    const std::filesystem::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(GameContentFolder());
    std::vector<DialogueLine> read = LoadConversation(2);
    engine::Resources::SetContentRoot(previous);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].Order, 1);
    EXPECT_EQ(read[2].Side, "Left");
    EXPECT_TRUE(LoadConversation(99).empty());
    EXPECT_EQ(ReadConversation("LevelID,Order\nx,1,a,b,c,d,e\n2,1,A,left,P,E,T\n", 2).size(), 1u)
        << "a row that cannot be read is skipped";
}

// Index 0 stays through the refused tap, then two accepted taps reach 1 and 2, and the third ends
// the conversation. No time passes between these taps, so changing lines does not block input as
// opening does.
TEST_F(DialogueManagerTest, TapsWhileOpeningAreRefusedThenEachTapShowsTheNextLine) {
    Start();
    EXPECT_TRUE(dialogue->dialoguePanel->ActiveSelf());
    dialogue->OnTapDialogue();
    EXPECT_EQ(dialogue->LastSound(), "deny");
    EXPECT_EQ(dialogue->CurrentIndex(), 0);
    Opened();
    EXPECT_TRUE(dialogue->ribbonLeft->GetNode()->ActiveSelf());
    EXPECT_EQ(dialogue->ribbonLeftText->text, "CHEF");
    dialogue->OnTapDialogue();
    EXPECT_EQ(dialogue->CurrentIndex(), 1);
    EXPECT_TRUE(dialogue->ribbonRight->GetNode()->ActiveSelf());
    EXPECT_FALSE(dialogue->ribbonLeft->GetNode()->ActiveSelf());
    EXPECT_EQ(dialogue->leftPortrait->color.r, 0.75f) << "the listener is greyed";
    dialogue->OnTapDialogue();
    EXPECT_TRUE(dialogue->ribbonLeft->GetNode()->ActiveSelf()) << "\"LEFT\" is the left side";
    dialogue->OnTapDialogue();  // past the last line
    EXPECT_TRUE(dialogue->HasEnded());
    dialogue->OnTapDialogue();
    EXPECT_EQ(dialogue->LastSound(), "deny");
    EXPECT_EQ(completed, 0) << "only once the overlay has closed";
    Seconds(DialogueManager::kAnimateOutSeconds + 0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dialogue->dialoguePanel->ActiveSelf());
}

// The button is raised twice in a row to show that the second skip, made while the overlay is
// closing, does not complete the conversation again.
TEST_F(DialogueManagerTest, SkipEndsFromAnyLineOnce) {
    Start();
    dialogue->SkipDialogue();  // refused while opening
    EXPECT_FALSE(dialogue->HasEnded());
    Opened();
    dialogue->OnTapDialogue();
    dialogue->skipButton->onClick.Raise();
    dialogue->skipButton->onClick.Raise();
    EXPECT_TRUE(dialogue->HasEnded());
    Seconds(DialogueManager::kAnimateOutSeconds + 0.1);
    EXPECT_EQ(completed, 1);
    Start();  // a new conversation starts clean
    EXPECT_FALSE(dialogue->HasEnded());
    EXPECT_EQ(dialogue->CurrentIndex(), 0);
}

// No time passes here: the callback runs inside StartDialogue, so a caller must be ready for it
// before that call returns.
TEST_F(DialogueManagerTest, AnEmptyConversationEndsAtOnce) {
    dialogue->StartDialogue({}, [this] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dialogue->dialoguePanel->ActiveSelf());
}

// Measures against the wide position instead of a fixed number: if the right tail stood at 300, it
// would move to 220 and the left one to -220.
TEST_F(DialogueManagerTest, TailsComeNearerTheMiddleOnNarrowScreens) {
    auto* left = dialogue->tailLeft->GetNode()->GetComponent<engine::RectTransform>();
    auto* right = dialogue->tailRight->GetNode()->GetComponent<engine::RectTransform>();
    dialogue->PlaceTails(1.78f);
    const float wide = right->AnchoredPosition().x;
    EXPECT_EQ(left->AnchoredPosition().x, -wide);
    dialogue->PlaceTails(1.5f);
    EXPECT_NEAR(right->AnchoredPosition().x, wide - 80, 1e-3);
    EXPECT_NEAR(left->AnchoredPosition().x, -(wide - 80), 1e-3);
}

// Destroying the canvas takes the overlay with it, so Instance must give null and not the old
// pointer. The message is matched as written, so rewording it means changing it here too.
TEST_F(DialogueManagerTest, InstanceFindsTheSceneOverlayOrSaysWhy) {
    EXPECT_EQ(DialogueManager::Instance(), dialogue);
    engine::DestroyImmediate(canvas);
    EXPECT_EQ(DialogueManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DialogueManager no encontrado en escena"));
}

}  // namespace
