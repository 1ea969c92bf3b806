// The level interface as the kitchen uses it: its pools, its texts by level kind and its windows.
#include "ui/level/game_interface.h"

#include <nlohmann/json.hpp>

#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"
#include "ui/level/game_top_bar.h"

namespace {

// Calls the interface directly on a started level and reads the result back from its nodes, top
// bar and buttons. Each test stops if its level fails to start, because the interface is fetched
// only afterwards.
class GameInterfaceTest : public LevelTest {};

TEST_F(GameInterfaceTest, HandsOutTwelveCheckMarksAndObjectiveIconsThenNone) {
    ASSERT_TRUE(StartLevel({}));
    GameInterface& ui = Interface();
    for (int i = 0; i < 12; ++i) {
        engine::Node* check = ui.GetCustomerCheck();
        ASSERT_NE(check, nullptr);
        // Only the check mark is switched on; the icon stays as handed out, yet both pools must be
        // empty after twelve rounds.
        check->SetActive(true);
        ASSERT_NE(ui.GetCustomerObjetive(), nullptr);
    }
    EXPECT_EQ(ui.GetCustomerCheck(), nullptr);
    EXPECT_EQ(ui.GetCustomerObjetive(), nullptr);
    EXPECT_EQ(ui.ComboTextsInstances().size(), 3u);
    ASSERT_EQ(ui.CustomerCoinsInstances().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ui.CustomerCoinsInstances()[i]->Parent(), Manager().tableHolder[i]);
}

TEST_F(GameInterfaceTest, WritesTheQueueOnCustomerLevelsAndTheTimerAlways) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json& c) { MiniAsset(c, "Diner.L1.0")["time"] = 60; }}));
    GameInterface& ui = Interface();
    ui.QueueText(7);
    // Queue and timer share this text: on a timed level the queue's 07 must not land there, while
    // 42 shows as 042.
    EXPECT_NE(ui.topBar->levelTypeText->text, "07");
    ui.UpdateTimer(42);
    EXPECT_EQ(ui.topBar->levelTypeText->text, "042");
    ui.DishText(3);  // a coins level: no dish progress
    EXPECT_EQ(ui.topBar->ObjetiveValue(), 0);
    ui.CoinsText(12);
    // No frame runs in between, so this is the reported total at once, not the count still moving
    // on the bar.
    EXPECT_EQ(ui.topBar->ObjetiveValue(), 12);
}

TEST_F(GameInterfaceTest, BlocksAndUnblocksTheThreeInLevelButtons) {
    ASSERT_TRUE(StartLevel({}));
    GameInterface& ui = Interface();
    ui.BlockGameInterface();
    // Without this check, the later true could be just the buttons' starting state.
    for (engine::Button* b : {ui.pauseButton, ui.cakeButton, ui.freezeButton}) EXPECT_FALSE(b->interactable);
    ui.UnblockGameInterface();
    for (engine::Button* b : {ui.pauseButton, ui.cakeButton, ui.freezeButton}) EXPECT_TRUE(b->interactable);
}

}  // namespace
