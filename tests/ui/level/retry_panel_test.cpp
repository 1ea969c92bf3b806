// The retry window after a lost level: its replay spends a heart, and after every third loss in a row its replay
// first offers the boost that suits the level.
#include "ui/level/retry_panel.h"

#include <gtest/gtest.h>

#include "data/content/level_difficulty_so.h"
#include "data/content/power_up_prices_so.h"
#include "data/content/powerup_details.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "ui/boosts/boost_usage_button.h"
#include "ui/level/end_window_fixture.h"

namespace {

// Loses a level, opens the retry window from the lose window and follows its replay button, which
// either starts the scene change or opens a popup with a boost. One parameterised test walks the
// whole path, with the loss count, the boost's availability and its switch as inputs. A second
// test leaves the windows out and asks the static recommendation directly, with level definitions
// built by hand.
#define RETRY "Canvas/GameInterface/RetryPanel"
// Macros, because adjacent string literals join at compile time: POPUP "/SelectButton" becomes one
// path below the retry panel.
#define POPUP RETRY "/SelectPowerUp"
constexpr const char* kRetry = RETRY;

struct RetryCase {
    const char* name;
    int losses;        // in a row, this one included
    bool unlocked;     // the coin multiplier, which the first level's coin goal asks for
    bool boostOn;      // a boost already switched on in the window
    bool offersBoost;  // the first press opens the popup instead of replaying
};

class RetryPanelTest : public EndWindowTest, public testing::WithParamInterface<RetryCase> {};

TEST_P(RetryPanelTest, TheReplayOffersTheRecommendedBoostOnEveryThirdLossInARow) {
    const RetryCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1"));
    NewPlayerData& record = *controller->PlayerData();
    record.Inventory().AddPowerup(POWERUPS::MULTIPLY_COINS, 1);
    // Without this level unlocked the multiplier is not available, so the window recommends
    // nothing.
    if (c.unlocked) Progress().GetLevel(0, 0, 5)->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
    Manager().LoseGame();
    Frames(2);
    // Set after the loss has been handled, so that its own counting cannot change the case's
    // number, and before the retry window opens.
    controller->consecutiveLostCount = c.losses;
    record.EnergyData().SetCurrentEnergy(3, false);
    ui.Tap("Canvas/GameInterface/LosePanel/RetryButton");
    Frames(2);
    ASSERT_TRUE(ui.IsShown(ui.Find(kRetry)));
    EXPECT_EQ(ui.TextOf(RETRY "/Goals/CoinsBanner/Text"), "18");
    // The recommendation does not depend on the loss count: on the fourth loss the bubble still
    // shows, though no popup follows.
    EXPECT_EQ(ui.IsShown(ui.Find(RETRY "/ChefBubble")), c.unlocked) << "the multiplier suits it";
    EXPECT_EQ(ui.IsShown(ui.Find(RETRY "/Boosts/MultiplierBoost/Recommended")), c.unlocked);
    if (c.boostOn) ui.Tap(RETRY "/Boosts/MultiplierBoost");
    EXPECT_EQ(controller->enableMultipleCost, c.boostOn);

    ui.Tap(RETRY "/RetryButton");
    Frames(2);
    // Popup and scene change exclude each other: a press that opens the popup must not start the
    // replay.
    EXPECT_EQ(ui.IsShown(ui.Find(POPUP)), c.offersBoost);
    EXPECT_EQ(loader->ChangingScene(), !c.offersBoost);
    if (!c.offersBoost) {
        EXPECT_EQ(record.EnergyData().CurrentEnergy(), 2) << "a replay costs a heart";
        return;
    }
    EXPECT_TRUE(ui.IsShown(ui.Find(POPUP "/MultiplierBoost")));
    EXPECT_FALSE(ui.IsShown(ui.Find(POPUP "/NoBurnBoost")));
    ui.Tap(POPUP "/SelectButton");
    Seconds(0.5);
    EXPECT_TRUE(controller->enableMultipleCost) << "the popup switched the boost on";
    EXPECT_FALSE(ui.IsShown(ui.Find(POPUP)));
    // The boost's state lives in two places, the controller's flag and the toggle's own look, and
    // the popup must update both.
    EXPECT_TRUE(ui.Find(RETRY "/Boosts/MultiplierBoost")->GetComponent<BoostUsageButton>()->Used())
        << "the window's toggle took up the popup's choice";
    // The count is still 3, but the boost is now on, so the popup is not offered again. Only this
    // press spends the heart, from 3 to 2.
    ui.Tap(RETRY "/RetryButton");
    EXPECT_TRUE(loader->ChangingScene()) << "the second press replays";
    EXPECT_EQ(record.EnergyData().CurrentEnergy(), 2);
}

// Losses 3 and 6 are multiples of three and offer the boost, 4 is not. The last two cases keep the
// count at 3 and show that a boost already on, or a locked one, prevents the offer.
INSTANTIATE_TEST_SUITE_P(Losses, RetryPanelTest,
                         testing::Values(RetryCase{"ThirdLossOffersTheBoost", 3, true, false, true},
                                         RetryCase{"FourthLossReplays", 4, true, false, false},
                                         RetryCase{"SixthLossOffersAgain", 6, true, false, true},
                                         RetryCase{"ABoostAlreadyOnReplays", 3, true, true, false},
                                         RetryCase{"ALockedBoostIsNeverOffered", 3, false, false, false}),
                         [](const testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

// Needs pile up on one definition, so each step shows the new need outranking those before it: no
// burning beats the coin goal, which beats the timer. An empty definition yields no boost.
TEST_F(EndWindowTest, TheRecommendedBoostFollowsTheLevelsNeedsInOrder) {
    LevelDifficultySO level;
    EXPECT_EQ(RetryPanel::RecommendedBoost(level), std::nullopt);
    level.time = 60;
    EXPECT_EQ(RetryPanel::RecommendedBoost(level), POWERUPS::INSTANT_COOK);
    level.coins = 100;
    EXPECT_EQ(RetryPanel::RecommendedBoost(level), POWERUPS::MULTIPLY_COINS) << "a coin goal before the timer";
    level.noBurn = true;
    EXPECT_EQ(RetryPanel::RecommendedBoost(level), POWERUPS::NO_BURN);
    // A fresh definition, so that the answer comes from this need alone.
    LevelDifficultySO leaving;
    leaving.customersCantGo = true;
    EXPECT_EQ(RetryPanel::RecommendedBoost(leaving), POWERUPS::INSTANT_COOK);
}

}  // namespace
