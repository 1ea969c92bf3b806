// The kitchen's idle hint in a level without a lesson: nothing before the first customer, the hand on the next
// useful station once the player has been idle, hidden again by a tap on a station and while the game is paused.
#include "tutorial/soft_tutorial.h"

#include <gtest/gtest.h>

#include "data/content/level_difficulty_so.h"
#include "kitchen/scene/kitchen_scene.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "tutorial/tutorial_hand.h"
#include "ui/level/game_interface.h"

namespace {

// Loads a real kitchen scene with a prepared level and watches the hint's hand as time passes. The
// level is prepared before the scene loads, and the hints are looked up after two frames, inactive
// nodes included. The test then goes through waiting for a customer, idling, tapping and pausing
// in one run, each step starting from the state the last one left.
class SoftTutorialTest : public GameContentTest {
protected:
    void SetUp() override {
        StartOnGameContent();
        EnterRestaurant(0, 0, 1);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level2.D1")));
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(2);
        hints = GameInterface::Instance.Get()->GetNode()->GetComponentInChildren<SoftTutorial>(true);
    }
    bool HandShown() const { return hints->hand->GetNode()->ActiveInHierarchy(); }

    SoftTutorial* hints = nullptr;
};

TEST_F(SoftTutorialTest, PointsAtTheNextStationOnceThePlayerIsIdle) {
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->GetNode()->ActiveInHierarchy()) << "the interface shows the hints on its first frame";
    // Gives the first customer at most 1200 frames to arrive, so a kitchen that stays empty fails
    // below and does not hang the test.
    for (int i = 0; i < 60 * 20 && !hints->FirstCustomer(); ++i) Frames(1);
    ASSERT_TRUE(hints->FirstCustomer());
    EXPECT_FALSE(HandShown()) << "not idle yet";
    Seconds(hints->waitTime + 0.5);
    SoftTutorial::Hint hint = hints->FindHint();
    ASSERT_NE(hint.target, nullptr);
    // A hint that waits for a cooker has a target but shows no hand, so the position is checked
    // only when the hand is up.
    EXPECT_EQ(HandShown(), !hint.waitsForCooker);
    if (HandShown()) {
        auto hand = engine::NodePaths::ScreenPointOf(*hints->hand->GetNode());
        auto target = hint.target->ScreenRect();
        ASSERT_TRUE(hand && target);
        EXPECT_LT(std::abs(hand->x - target->Center().x), target->width);
    }
    hints->KitchenElementClicked();
    Frames(1);
    EXPECT_FALSE(HandShown()) << "a tap on a station restarts the idle time";
    // Idles past the wait again, so that the pause, and not the recent tap, is what hides the
    // hand.
    Seconds(hints->waitTime + 0.5);
    engine::Time::SetTimeScale(0);
    Frames(2);
    EXPECT_FALSE(HandShown()) << "never while the game stands still";
    // The time scale is global and would otherwise stay at zero after this test.
    engine::Time::SetTimeScale(1);
}

}  // namespace
