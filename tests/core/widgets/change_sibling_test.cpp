// The draw-order switches as a card's animation calls them.
#include "core/widgets/change_sibling.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation_clip.h"
#include "platform/engine/animation_player.h"
#include "support/engine_fixture.h"

namespace {

// Runs a card's draw-order switches and reads the result back as the order of the card's children.
// The fixture builds a card with Back, Mask, Front and Tap at indexes 0 to 3 and points the
// switches at those children. One test drives them through clip events on the same card, the other
// calls a switch directly after clearing its part.
class ChangeSiblingTest : public EngineTest {
protected:
    ChangeSiblingTest() {
        card = engine::Node::Create("Card");
        for (const char* part : {"Back", "Mask", "Front", "Tap"}) card->AddChild(part);
        switches = card->AddComponent<ChangeSibling>();
        switches->back = card->Find("Back");
        switches->mask = card->Find("Mask");
        switches->front = card->Find("Front");
        switches->tap = card->Find("Tap");
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (int i = 0; i < card->ChildCount(); ++i) names.push_back(card->Child(i)->Name());
        return names;
    }

    engine::Node* card = nullptr;
    ChangeSibling* switches = nullptr;
};

TEST_F(ChangeSiblingTest, TheAnimationMovesEachPartToTheIndexItNames) {
    // Each event moves one part and the rest close up around it, so every expected list builds on
    // the one before: Back going to 3 turns Front, Back, Mask, Tap into Front, Mask, Tap, Back.
    auto flip = std::make_shared<engine::AnimationClip>(
        "Flip", 0.5f, false,
        std::vector<engine::AnimationEvent>{{0.1f, "ChangeFront(0)"}, {0.2f, "ChangeBack(3)"}, {0.3f, "ChangeTap(1)"}});
    card->AddComponent<engine::AnimationPlayer>(std::vector<std::shared_ptr<const engine::AnimationClip>>{flip});
    // At 60 frames a second the events fall at 6, 12 and 18 frames; the checks after 7, 13 and 19
    // frames each sit between two moves.
    Frames(7);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Front", "Back", "Mask", "Tap"}));
    Frames(6);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Front", "Mask", "Tap", "Back"}));
    Frames(6);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Front", "Tap", "Mask", "Back"}));
}

TEST_F(ChangeSiblingTest, AMissingPartIsReportedAndNothingMoves) {
    // Only the switch's pointer is cleared; the Mask child stays on the card, so it must still
    // appear in the order.
    switches->mask = nullptr;
    switches->ChangeMask(0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Mask", "Front", "Tap"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no mask object"));
}

}  // namespace
