// The gem balance banner inside the level's offers: which windows show it and for what they sell, its count
// following every gem change while shown, and its shop button opening the gem shop over the offer, which stays.
#include "ui/common/balance_banner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/content/powerups.h"
#include "kitchen/level/game_manager.h"
#include "ui/boosts/buy_boost_panel.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/level_window_fixture.h"

namespace {

constexpr const char* kGemShop = "Canvas/GameInterface/CurrencyLayer/GemShop";

class BalanceBannerTest : public LevelWindowTest {
protected:
    void SetUp() override { ASSERT_TRUE(StartLevel("DonutCafe.Level6.D1", LEVEL_DIFFICULTY::UNLOCKED, 5)); }
    void Own(POWERUPS kind, int count) {
        Inventory().RemovePowerup(kind, Inventory().GetPowerup(kind));
        Inventory().AddPowerup(kind, count);
    }
    void SetGems(int gems) {
        Inventory().RemoveGems(Inventory().Gems(), BUY_SOURCE::Store, false);
        Inventory().AddGems(gems);
    }
    bool Shown(const std::string& path) const { return ui.IsShown(ui.Find(path)); }
};

struct BannerCase {
    const char* name;
    const char* window;  // under the level interface
    POWERUPS boost;      // of the offer
    int owned;
    LoseReason reason;  // None: the buy-boost window opened from the pause window
    bool shown;         // the banner shows
    BUY_SOURCE source;  // what its shop button names
};

class BalanceBannerCaseTest : public BalanceBannerTest, public testing::WithParamInterface<BannerCase> {
protected:
    void Open(const BannerCase& c) {
        Record().SetFirstLoseSecondChance(true);  // no first loss on the house: the offers sell
        Record().SetFirstLoseTime(true);
        Own(c.boost, c.owned);
        SetGems(10);
        if (c.reason == LoseReason::None) {
            engine::Time::SetTimeScale(0);
            Interface().OnInsufficientPowerUp(c.boost, false);
            Frames(1);
        } else {
            Offer(c.reason);
        }
    }
    std::string Banner(const BannerCase& c) const {
        return std::string("Canvas/GameInterface/") + c.window + "/Panel/BalanceBanner";
    }
};

TEST_P(BalanceBannerCaseTest, ShowsTheGemsHeldWhileTheOfferSellsAndItsShopOpensOverTheOffer) {
    const BannerCase& c = GetParam();
    Open(c);
    const std::string window = std::string("Canvas/GameInterface/") + c.window;
    ASSERT_TRUE(Shown(window));
    ASSERT_EQ(Shown(Banner(c)), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(ui.TextOf(Banner(c) + "/Amount"), "10");
    Inventory().AddGems(1234);  // a purchase elsewhere, as the shop's would be
    EXPECT_EQ(ui.TextOf(Banner(c) + "/Amount"), "1,244");

    ui.Tap(Banner(c) + "/ShopButton");
    const std::string source = std::to_string(static_cast<int>(c.source));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameInterface: not enough gems (source " + source + ")"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GemShopStandIn: shop opened for source " + source));
    EXPECT_TRUE(Shown(kGemShop));
    EXPECT_TRUE(Shown(window)) << "the offer waits under the shop";
    EXPECT_EQ(Inventory().Gems(), 1244) << "the button itself spends nothing";
    EXPECT_FALSE(Manager().finishLevel);
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Windows, BalanceBannerCaseTest,
                         testing::Values(BannerCase{"SecondChanceToBuy", "SecondChancePanel", POWERUPS::SECOND_CHANCE,
                                                    0, LoseReason::NoBurn, true, BUY_SOURCE::ExtraChance},
                                         BannerCase{"SecondChanceToUse", "SecondChancePanel", POWERUPS::SECOND_CHANCE,
                                                    2, LoseReason::Garbage, false, BUY_SOURCE::ExtraChance},
                                         BannerCase{"MoreTimeToBuy", "ExtraChancePanel", POWERUPS::TIME, 0,
                                                    LoseReason::Time, true, BUY_SOURCE::MoreTime},
                                         BannerCase{"MoreCustomersToBuy", "ExtraChancePanel", POWERUPS::CUSTOMERS, 0,
                                                    LoseReason::Customers, true, BUY_SOURCE::MoreClients},
                                         BannerCase{"MoreTimeToUse", "ExtraChancePanel", POWERUPS::TIME, 1,
                                                    LoseReason::Time, false, BUY_SOURCE::MoreTime},
                                         BannerCase{"BoostFromThePause", "BuyBoostPanel", POWERUPS::NO_BURN, 0,
                                                    LoseReason::None, true, BUY_SOURCE::ExtraChance}),
                         [](const testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

TEST_F(BalanceBannerTest, TheFreeFirstTimeOutStillShowsTheGemsAndABoughtSecondChanceHidesThem) {
    // The first time-out with none owned is offered for free, yet the player holds none: the gems show.
    Own(POWERUPS::TIME, 0);
    SetGems(25);
    Offer(LoseReason::Time);
    ASSERT_TRUE(Interface().extraChancePanel->FreeFirstUse());
    EXPECT_TRUE(Shown("Canvas/GameInterface/ExtraChancePanel/Panel/BalanceBanner"));
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Panel/BalanceBanner/Amount"), "25");
    Interface().extraChancePanel->GetNode()->SetActive(false);

    // In buy mode a second chance received while the offer shows switches it to use mode, and the banner goes.
    Record().SetFirstLoseSecondChance(true);
    Own(POWERUPS::SECOND_CHANCE, 0);
    Offer(LoseReason::CustomerCantGo);
    ASSERT_TRUE(Shown("Canvas/GameInterface/SecondChancePanel/Panel/BalanceBanner"));
    Inventory().AddPowerup(POWERUPS::SECOND_CHANCE, 1);
    EXPECT_FALSE(Shown("Canvas/GameInterface/SecondChancePanel/Panel/BalanceBanner"));
    EXPECT_TRUE(Shown("Canvas/GameInterface/SecondChancePanel/Panel/QuantityBanner"));
    engine::Time::SetTimeScale(1);
}

}  // namespace
