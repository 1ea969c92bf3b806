// The freeze and cake buttons on a level of the game where both are unlocked: each spends one item on a waiting
// customer, and a press that cannot help spends nothing; below their unlock levels neither shows.
#include "ui/level/freeze_power_up.h"

#include <gtest/gtest.h>

#include "data/content/powerups.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/event.h"
#include "ui/level/cake_power_up.h"
#include "ui/level/level_window_fixture.h"

namespace {

constexpr const char* kFreeze = "Canvas/GameInterface/FreezeButton";
constexpr const char* kCake = "Canvas/GameInterface/CakeButton";
constexpr const char* kFreezeCount = "Canvas/GameInterface/FreezeButton/Quantity";
constexpr const char* kCakeCount = "Canvas/GameInterface/CakeButton/Quantity";

class PowerUpButtonsTest : public LevelWindowTest {
protected:
    // The twelfth level: freeze (level 12) and cake (level 5) are unlocked.
    bool Start(int levelIndex = 11) {
        return StartLevel("DonutCafe.Level12.D1", LEVEL_DIFFICULTY::UNLOCKED, levelIndex, [this, levelIndex] {
            for (int i = 0; i <= levelIndex; ++i)
                Progress().GetLevel(0, 0, i)->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
            Inventory().AddCakes(1);
            Inventory().AddPowerup(POWERUPS::FREEZE, 1);
        });
    }
    // Until a seated customer's patience has run below 90 %.
    bool WaitForImpatience() {
        for (int i = 0; i < 60 * 60 && !Manager().AreCustomerReady(); ++i) Frames(1);
        return Manager().AreCustomerReady();
    }
    bool Shown(const char* path) const { return ui.IsShown(ui.Find(path)); }
};

TEST_F(PowerUpButtonsTest, ACakeGoesToTheMostImpatientCustomerAndAFreezeStopsThemAll) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(ui.TextOf(kFreezeCount), "01");
    ASSERT_TRUE(Shown(kFreeze));
    ASSERT_TRUE(Shown(kCake));
    int touches = 0;
    engine::Subscription touched = CakePowerUp::OnCakeTouch.Add([&touches] { ++touches; });
    ASSERT_TRUE(WaitForImpatience());
    Seconds(2.1);  // past the block of the game's first seconds
    ui.Tap(kCake);
    EXPECT_EQ(Inventory().Cakes(), 0u);
    EXPECT_EQ(Manager().cocktails, 1);
    EXPECT_EQ(ui.TextOf(kCakeCount), "00");
    ui.Tap(kCake);  // nothing left
    EXPECT_EQ(Manager().cocktails, 1);
    EXPECT_EQ(touches, 2);

    ASSERT_TRUE(WaitForImpatience());
    ui.Tap(kFreeze);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::FREEZE), 0u);
    EXPECT_EQ(ui.TextOf(kFreezeCount), "00");
    for (Customer* customer : Manager().customerQueue) {
        if (customer->CustomerReady() && customer->CustomerTimer()) {
            EXPECT_TRUE(customer->CustomerTimer()->TimerPaused());
        }
    }
    Seconds(1.1);  // the freeze effect's clip
    EXPECT_EQ(Manager().freeze, 1);
    ui.Tap(kFreeze);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::FREEZE), 0u);
}

TEST_F(PowerUpButtonsTest, NeitherButtonShowsBelowItsUnlockLevel) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1));
    Frames(1);
    EXPECT_FALSE(Shown(kFreeze));
    EXPECT_FALSE(Shown(kCake));
}

}  // namespace
