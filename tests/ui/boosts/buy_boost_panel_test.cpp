// Boosts inside a kitchen level: the pause window's toggles (a choice made before the level stays, one switched on
// here is put in use when the window closes), and the buy-boost window, which sells a pack (or one boost) for gems
// and hands back to the continue offer, the retry window or the paused level it came from.
#include "ui/boosts/buy_boost_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localization.h"
#include "data/content/power_up_prices_so.h"
#include "data/player/restaurant_data.h"
#include "online/social/facebook_manager.h"
#include "support/fake_services.h"
#include "ui/boosts/boost_pause_button.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/level_window_fixture.h"
#include "ui/level/pause_panel.h"
#include "ui/level/second_chance_panel.h"

namespace {

using D = LEVEL_DIFFICULTY;

// These are node paths from the scene's root, as ui.Find and ui.Tap take them. kToggles ends in a
// slash because it is a prefix: Toggle() adds the boost's name to it, and the tests add child
// names such as "/Usable" to the result.
constexpr const char* kPause = "Canvas/GameInterface/TopBar/PauseButton";
constexpr const char* kResume = "Canvas/GameInterface/PausePanel/ResumeButton";
constexpr const char* kToggles = "Canvas/GameInterface/PausePanel/Boosts/";
constexpr const char* kBuyWindow = "Canvas/GameInterface/BuyBoostPanel";
constexpr const char* kBuy = "Canvas/GameInterface/BuyBoostPanel/Panel/BuyButton";
constexpr const char* kClose = "Canvas/GameInterface/BuyBoostPanel/Panel/CloseButton";

// PowerupNames() is indexed by the enum's numeric value, so the name list, the enum and the toggle
// nodes' names must stay in step.
std::string Toggle(POWERUPS boost) {
    return kToggles + PowerupNames()[static_cast<size_t>(boost)];
}

class LevelBoostTest : public LevelWindowTest {
protected:
    // The first restaurant's tenth level, with every level before it won: every pre-level boost is unlocked.
    bool Start(int openLevels = 10, const std::function<void()>& before = nullptr) {
        // The levels are applied first and `before` runs last, so a test can add to the record or
        // apply a longer list of won levels over this one. The lambda keeps its own copies of
        // openLevels and before, so it does not depend on Start's arguments.
        return StartLevel("DonutCafe.Level2.D1", D::UNLOCKED, 1, [this, openLevels, before] {
            std::vector<D> levels(static_cast<size_t>(openLevels), D::ONE_STAR);
            Progress().CurrentRestaurantData()->ApplyLevelChanges(levels);
            if (before) before();
        });
    }
    // Prices and amounts are read from the window's own table, so the expectations follow the
    // game's content instead of repeating its numbers. It needs a started level, since the table
    // is reached through the level's interface.
    const PowerupDetails& Details(POWERUPS boost) const { return (*Interface().buyBoostPanel->powerUpPrices)[boost]; }
    bool Shown(const std::string& path) const { return ui.IsShown(ui.Find(path)); }
    BoostPauseButton& PauseToggle(POWERUPS boost) { return *ui.Find(Toggle(boost))->GetComponent<BoostPauseButton>(); }
    void Pause() {
        ui.Tap(kPause);
        Seconds(0.5);
    }
    void Resume() {
        ui.Tap(kResume);
        Seconds(0.5);
    }
    // The whole balance is taken away before the new one is added, so the count is exact whatever
    // a fresh player starts with.
    void SetGems(int gems) {
        Inventory().RemoveGems(Inventory().Gems(), BUY_SOURCE::Store, false);
        Inventory().AddGems(gems);
    }
};

// ------------------------------------------------------------------ the pause window's toggles

struct PauseUnlockCase {
    POWERUPS boost;
    bool unlocked;
};

class PauseToggleUnlockTest : public LevelBoostTest, public testing::WithParamInterface<PauseUnlockCase> {};

// The threshold comes from the content: with an unlock level of n, n won levels leave the boost
// locked and n + 1 unlock it. Were n 4, the locked case would win 4 levels and the unlocked one 5,
// so each pair tests both sides of the boundary.
TEST_P(PauseToggleUnlockTest, ThePauseToggleUnlocksWithTheLevelTheBoostNames) {
    const auto [boost, unlocked] = GetParam();
    int levels = 0;
    ASSERT_TRUE(Start(1, [&] {
        levels = (*db.All<PowerUpPricesSO>().front())[boost].UnlockLevelInRestaurant() + (unlocked ? 1 : 0);
        Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<D>(static_cast<size_t>(levels), D::ONE_STAR));
    }));
    Pause();
    // The toggle's own answer and its two pictures must agree: exactly one of Usable and Locked
    // shows.
    EXPECT_EQ(PauseToggle(boost).IsBoostUnlocked(), unlocked);
    EXPECT_EQ(Shown(Toggle(boost) + "/Usable"), unlocked);
    EXPECT_EQ(Shown(Toggle(boost) + "/Locked"), !unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Boosts, PauseToggleUnlockTest,
    testing::Values(PauseUnlockCase{POWERUPS::MULTIPLY_COINS, false}, PauseUnlockCase{POWERUPS::MULTIPLY_COINS, true},
                    PauseUnlockCase{POWERUPS::INSTANT_COOK, false}, PauseUnlockCase{POWERUPS::INSTANT_COOK, true},
                    PauseUnlockCase{POWERUPS::NO_BURN, false}, PauseUnlockCase{POWERUPS::NO_BURN, true}),
    [](const testing::TestParamInfo<PauseUnlockCase>& info) {
        // The suffix keeps the two cases of one boost apart, as the names within a suite must be
        // unique.
        return PowerupNames()[static_cast<size_t>(info.param.boost)] + (info.param.unlocked ? "Unlocked" : "Locked");
    });

// The enable flag holds the player's choice and the block flag says that the boost is in use and
// can no longer be changed. Here the choice is set inside Start's callback, and the block flag is
// already up once the level has started.
TEST_F(LevelBoostTest, ABoostChosenBeforeTheLevelIsInUseAndCannotBeSwitchedOff) {
    ASSERT_TRUE(Start(10, [this] {
        Inventory().AddPowerup(POWERUPS::NO_BURN, 2);
        controller->enableNoBurn = true;
    }));
    EXPECT_TRUE(controller->blockNoBurn);
    Pause();
    EXPECT_TRUE(PauseToggle(POWERUPS::NO_BURN).Used());
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    EXPECT_TRUE(controller->enableNoBurn);
    EXPECT_TRUE(PauseToggle(POWERUPS::NO_BURN).Used());
    // Two were owned and one is in use, so the toggle counts the one left.
    EXPECT_EQ(ui.TextOf(Toggle(POWERUPS::NO_BURN) + "/Usable/Count/Text"), "1");
}

// Follows one boost through both flags: taps flip only the enable flag while the window is open,
// closing the window raises the block flag, and the level's end spends one boost and clears the
// block.
TEST_F(LevelBoostTest, ABoostSwitchedOnInThePauseWindowIsPutInUseWhenItClosesAndSpentAtTheEnd) {
    ASSERT_TRUE(Start(10, [this] { Inventory().AddPowerup(POWERUPS::INSTANT_COOK, 2); }));
    Pause();
    ui.Tap(Toggle(POWERUPS::INSTANT_COOK));
    EXPECT_TRUE(controller->enableInstantCook);
    EXPECT_FALSE(controller->blockInstantCook);  // not while the window shows
    ui.Tap(Toggle(POWERUPS::INSTANT_COOK));
    EXPECT_FALSE(controller->enableInstantCook);  // still free to change its mind
    // The third tap leaves the boost on again, so that closing the window has a choice to put in
    // use.
    ui.Tap(Toggle(POWERUPS::INSTANT_COOK));
    Resume();
    EXPECT_TRUE(controller->blockInstantCook);
    // In a second pause the same tap must change nothing, because the boost is now in use.
    Pause();
    ui.Tap(Toggle(POWERUPS::INSTANT_COOK));
    EXPECT_TRUE(controller->enableInstantCook);
    Resume();
    Manager().CheckEndGame();
    // Two were owned and one was used, so one is left, although the window was closed twice.
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::INSTANT_COOK), 1u);
    EXPECT_FALSE(controller->blockInstantCook);
}

// With one level won both boosts are still locked, so owning one is what tells them apart: the
// owned boost can be used regardless of its lock, while the other only shows its bubble.
TEST_F(LevelBoostTest, ALockedPauseToggleOwnedSwitchesOnAndNotOwnedSaysSoonForThreeSecondsOfRealTime) {
    ASSERT_TRUE(Start(1, [this] { Inventory().AddPowerup(POWERUPS::MULTIPLY_COINS, 1); }));
    Pause();
    ui.Tap(Toggle(POWERUPS::MULTIPLY_COINS));
    EXPECT_TRUE(controller->enableMultipleCost);
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    ASSERT_TRUE(Shown(Toggle(POWERUPS::NO_BURN) + "/UnlockBubble"));
    EXPECT_EQ(ui.TextOf(Toggle(POWERUPS::NO_BURN) + "/UnlockBubble/Text"),
              Localization::GetString("Label.ThisWillUnlockSoon"));
    // The two waits stand on either side of the three seconds: at 2.9 the bubble still shows, at
    // 3.1 it is gone.
    Seconds(2.9);
    EXPECT_TRUE(Shown(Toggle(POWERUPS::NO_BURN) + "/UnlockBubble"));
    Seconds(0.2);
    EXPECT_FALSE(Shown(Toggle(POWERUPS::NO_BURN) + "/UnlockBubble"));
    // A locked boost that is not owned must not be offered for sale.
    EXPECT_FALSE(Shown(kBuyWindow));
}

// ------------------------------------------------------------------ the buy-boost window

TEST_F(LevelBoostTest, AnUnlockedPauseToggleOwningNoneSellsAPackThenTheWindowClosesOverThePause) {
    ASSERT_TRUE(Start());
    SetGems(200);
    Pause();
    // With none owned there is nothing to switch on, so the tap opens the buy window for this
    // boost.
    ui.Tap(Toggle(POWERUPS::NO_BURN));
    ASSERT_TRUE(Shown(kBuyWindow));
    EXPECT_EQ(Interface().buyBoostPanel->CurrentBoost(), POWERUPS::NO_BURN);
    EXPECT_EQ(ui.TextOf(std::string(kBuyWindow) + "/Panel/BuyButton/Price"),
              std::to_string(Details(POWERUPS::NO_BURN).Price()));
    ui.Tap(kBuy);
    EXPECT_FALSE(Shown(kBuyWindow));
    EXPECT_TRUE(Shown("Canvas/GameInterface/PausePanel"));
    // The count must equal one pack exactly, which also relies on the player having owned none
    // before. The cast matches the unsigned count, so that the comparison does not mix signs.
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::NO_BURN),
              static_cast<uint32_t>(Details(POWERUPS::NO_BURN).AmountToGive()));
    EXPECT_EQ(Inventory().Gems(), 200 - Details(POWERUPS::NO_BURN).Price());
}

struct RouteCase {
    const char* name;
    POWERUPS boost;
    // Time and NoBurn are reached through their real continue offer; for the other reasons the
    // test sets the level's state by hand.
    LoseReason reason;
    bool buy;             // the buy button, else the close button
    const char* shown;    // the window the player is back in, or empty
    bool levelGoesOnEnd;  // finishLevel set: the level's waiting end goes on
};

class BuyBoostRouteTest : public LevelBoostTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(BuyBoostRouteTest, TheWindowHandsBackToWhereItWasOpenedFrom) {
    const RouteCase& c = GetParam();
    ASSERT_TRUE(Start());
    SetGems(500);
    // The count is taken before the purchase and compared as a difference, so the case holds
    // whatever the player starts with.
    const uint32_t owned = Inventory().GetPowerup(c.boost);
    const bool continueLoss = c.reason == LoseReason::Time || c.reason == LoseReason::NoBurn;
    if (continueLoss) {
        Offer(c.reason);
    } else {
        // Sets the state the window reads when no offer stands behind it: the reason, an end not
        // yet released, and a stopped level. finishLevel starts false so that the check further
        // down shows what the window itself did to it.
        controller->loseReason = c.reason;
        Manager().finishLevel = false;
        engine::Time::SetTimeScale(0);
    }
    // The second argument picks the sale: false sells the pack, true a single boost.
    Interface().OnInsufficientPowerUp(c.boost, false);
    EXPECT_TRUE(Shown(kBuyWindow));
    // An offer gives way while the buy window shows, so neither may be seen together with it.
    EXPECT_FALSE(Shown("Canvas/GameInterface/ExtraChancePanel"));
    EXPECT_FALSE(Shown("Canvas/GameInterface/SecondChancePanel"));
    ui.Tap(c.buy ? kBuy : kClose);
    EXPECT_FALSE(Shown(kBuyWindow));
    // Each window is checked both ways: the named one must show and the others must not. A case
    // that names none of them requires all three to be hidden.
    for (const char* window : {"ExtraChancePanel", "SecondChancePanel", "RetryPanel"}) {
        EXPECT_EQ(Shown(std::string("Canvas/GameInterface/") + window), std::string(c.shown) == window) << window;
    }
    EXPECT_EQ(Manager().finishLevel, c.levelGoesOnEnd);
    const uint32_t bought = c.buy ? static_cast<uint32_t>(Details(c.boost).AmountToGive()) : 0u;
    EXPECT_EQ(Inventory().GetPowerup(c.boost), owned + bought);
    // The time scale is set through a static call and outlasts the test's own objects, so it is
    // put back to normal.
    engine::Time::SetTimeScale(1);
}

// The boost alone does not decide the route. NO_BURN leads to the retry window after a lost level,
// bought or closed, but just closes in a pause. TIME returns to its offer when bought and gives
// the level up when closed.
INSTANTIATE_TEST_SUITE_P(Routes, BuyBoostRouteTest,
                         testing::Values(RouteCase{"TimeBoughtBackToTheExtraChance", POWERUPS::TIME, LoseReason::Time,
                                                   true, "ExtraChancePanel", false},
                                         RouteCase{"TimeClosedLosesTheLevel", POWERUPS::TIME, LoseReason::Time, false,
                                                   "", true},
                                         RouteCase{"SecondChanceBoughtBackToTheSecondChance", POWERUPS::SECOND_CHANCE,
                                                   LoseReason::NoBurn, true, "SecondChancePanel", false},
                                         RouteCase{"NoBurnBoughtAfterALossBackToTheRetry", POWERUPS::NO_BURN,
                                                   LoseReason::LoseLevel, true, "RetryPanel", false},
                                         RouteCase{"NoBurnClosedAfterALossBackToTheRetry", POWERUPS::NO_BURN,
                                                   LoseReason::LoseLevel, false, "RetryPanel", false},
                                         RouteCase{"NoBurnBoughtInThePauseJustCloses", POWERUPS::NO_BURN,
                                                   LoseReason::None, true, "", false}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(LevelBoostTest, WithoutEnoughGemsNothingIsBoughtNorRoutedAndTheGemShopIsAsked) {
    ASSERT_TRUE(Start());
    Record().SetFirstLoseTime(true);  // no free first time-out: the offer sells
    Inventory().RemovePowerup(POWERUPS::TIME, Inventory().GetPowerup(POWERUPS::TIME));
    Offer(LoseReason::Time);
    // One gem short is the closest refusal: at a price of 50 the player would hold 49. It is set
    // once the offer is open, and the price is read from the content.
    SetGems(Details(POWERUPS::TIME).Price() - 1);
    std::vector<BUY_SOURCE> refused;
    // The subscription is declared after `refused`, so it is destroyed first and the handler's
    // reference does not outlive the list.
    engine::Subscription insufficient =
        Inventory().OnInsufficientGems.Add([&](BUY_SOURCE source) { refused.push_back(source); });
    ui.Tap("Canvas/GameInterface/ExtraChancePanel/Panel/BuyBoost/BuyPackButton");
    ASSERT_TRUE(Shown(kBuyWindow));
    ui.Tap(kBuy);
    EXPECT_TRUE(Shown(kBuyWindow));
    // Exactly one refusal is raised, and it names the source that belongs to the TIME boost.
    EXPECT_EQ(refused, std::vector<BUY_SOURCE>{BUY_SOURCE::MoreTime});
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::TIME), 0u);
    EXPECT_EQ(Inventory().Gems(), Details(POWERUPS::TIME).Price() - 1);
    EXPECT_FALSE(Manager().finishLevel);
    // The gem shop opened over the window; closing it and then the window ends the level as lost.
    ASSERT_TRUE(Shown("Canvas/GameInterface/CurrencyLayer/GemShop"));
    // The shop lies over the window, so it has to be closed first for the tap on the window's own
    // close button to count.
    ui.Tap("Canvas/GameInterface/CurrencyLayer/GemShop/CloseButton");
    Seconds(0.5);  // its close clip
    ui.Tap(kClose);
    EXPECT_TRUE(Manager().finishLevel);
}

TEST_F(LevelBoostTest, ASingleBoostSellsAtTheSinglePriceAndEachPurchaseIsReported) {
    ASSERT_TRUE(Start());
    FakeAnalyticsService& analytics = Analytics();
    auto network = std::make_unique<FakeSocialNetworkService>();
    // The plain pointer is taken before the move, since `network` is empty afterwards. The manager
    // owns the service from then on, and the pointer is good only while that manager lives.
    FakeSocialNetworkService* social = network.get();
    engine::Node::Create("Facebook")->AddComponent<FacebookManager>(std::move(network));
    SetGems(500);
    Pause();
    Interface().OnInsufficientPowerUp(POWERUPS::MULTIPLY_COINS, true);
    EXPECT_EQ(ui.TextOf(std::string(kBuyWindow) + "/Panel/BuyButton/Price"),
              std::to_string(Details(POWERUPS::MULTIPLY_COINS).GetIndividualPrice()));
    ui.Tap(kBuy);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::MULTIPLY_COINS), 1u);
    EXPECT_EQ(Inventory().Gems(), 500 - Details(POWERUPS::MULTIPLY_COINS).GetIndividualPrice());
    EXPECT_EQ(analytics.Named("BuyDoubleCoins").size(), 1u);
    // An assertion that stops the test, because the next lines index the first event.
    ASSERT_EQ(social->events.size(), 1u);
    EXPECT_EQ(social->events[0].name, "fb_mobile_spent_credits");
    EXPECT_EQ(social->events[0].parameters.at("product"), "DoubleCoins");
}

}  // namespace
