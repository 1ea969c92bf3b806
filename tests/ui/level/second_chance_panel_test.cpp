// The second-chance window after a broken restriction, at time scale 0 as the level shows it: its texts by reason,
// its use and buy modes, the one accept per showing, the first restriction loss on the house, and the decline.
#include "ui/level/second_chance_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "data/content/powerups.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/event.h"
#include "ui/level/level_window_fixture.h"

namespace {

// Offers a second chance for a chosen lose reason and checks what accepting or declining does to
// the inventory, the events and the controller's lose reason. The fixture starts a level and
// counts two events, one for a stored chance being spent and one for an accepted offer, which
// tells a purchase from a use. Tests that want the ordinary offer first mark the free one as
// already given. Accepting takes effect some frames after the press, so those tests step frames
// before they look at the result.
constexpr const char* kWindow = "Canvas/GameInterface/SecondChancePanel";
constexpr const char* kUse = "Canvas/GameInterface/SecondChancePanel/Panel/UseButton";
constexpr const char* kDecline = "Canvas/GameInterface/SecondChancePanel/Panel/CloseButton";

class SecondChancePanelTest : public LevelWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartLevel("DonutCafe.Level6.D1", LEVEL_DIFFICULTY::UNLOCKED, 5));
        spent = SecondChancePanel::OnExtraChanceUse.Add([this] { ++stored; });
        used = SecondChancePanel::OnUseSecondChance.Add([this] { ++accepted; });
    }
    // Removes whatever the player holds before adding, so the count is exact whatever the level
    // start left there.
    void Own(int count) {
        Inventory().RemovePowerup(POWERUPS::SECOND_CHANCE, Inventory().GetPowerup(POWERUPS::SECOND_CHANCE));
        Inventory().AddPowerup(POWERUPS::SECOND_CHANCE, count);
    }
    bool Shown(const char* path) const { return ui.IsShown(ui.Find(path)); }
    std::string Text(const char* under) const { return ui.TextOf(kWindow + std::string(under)); }

    // Using an owned chance raises both counters, buying one raises only accepted.
    int stored = 0, accepted = 0;
    engine::Subscription spent, used;
};

struct ReasonCase {
    const char* name;
    LoseReason reason;
    const char* title;
    const char* picture;
};

class SecondChanceReasonTest : public SecondChancePanelTest, public testing::WithParamInterface<ReasonCase> {};

TEST_P(SecondChanceReasonTest, TitleAndPictureFollowTheBrokenRestriction) {
    const ReasonCase& c = GetParam();
    // Marks the first restriction loss as past. Otherwise the offer would be free and a lesson
    // would cover the window.
    Record().SetFirstLoseSecondChance(true);
    Own(2);
    Offer(c.reason);
    EXPECT_EQ(Text("/Header/Title"), c.title);
    // Checks all three pictures, so a leftover one fails too: for Garbage only Trash may show,
    // while Customers and Burn stay hidden.
    for (const char* picture : {"Customers", "Trash", "Burn"})
        EXPECT_EQ(ui.IsShown(ui.Find(kWindow)->Find(std::string("Panel/") + picture)),
                  std::string(picture) == c.picture);
    EXPECT_EQ(Text("/Panel/QuantityBanner/Text"), "2");
    EXPECT_EQ(Text("/Panel/UseButton/Label"), "Accept");
}

INSTANTIATE_TEST_SUITE_P(Reasons, SecondChanceReasonTest,
                         testing::Values(ReasonCase{"CustomerLeft", LoseReason::CustomerCantGo, "A customer left!",
                                                    "Customers"},
                                         ReasonCase{"ThrownAway", LoseReason::Garbage, "You threw food away!", "Trash"},
                                         ReasonCase{"Burnt", LoseReason::NoBurn, "Something burned!", "Burn"}),
                         [](const testing::TestParamInfo<ReasonCase>& info) { return std::string(info.param.name); });

TEST_F(SecondChancePanelTest, AStoredSecondChanceIsSpentOnceAndTheLevelGoesOnThreeFramesLater) {
    Record().SetFirstLoseSecondChance(true);
    Own(1);
    Offer(LoseReason::NoBurn);
    ui.Tap(kUse);
    ui.Tap(kUse);  // a second press while the level resumes
    // One was owned and two presses came, so a second spend would have to take from an empty
    // count.
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::SECOND_CHANCE), 0u);
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(controller->loseReason, LoseReason::NoBurn) << "not before three frames";
    Frames(3);
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_TRUE(Manager().finishLevel);
    // The level also counts a single chance for the two presses.
    EXPECT_EQ(Manager().extraChance, 1);
    EXPECT_FALSE(Shown(kWindow));
}

TEST_F(SecondChancePanelTest, WithNoneOwnedTheSecondChanceIsBoughtAtItsSinglePrice) {
    Record().SetFirstLoseSecondChance(true);
    Own(0);
    Inventory().SetGems(10);
    Offer(LoseReason::Garbage);
    EXPECT_EQ(Text("/Panel/UseButton/Label"), "Buy");
    EXPECT_TRUE(Shown("Canvas/GameInterface/SecondChancePanel/Panel/BuyBanner"));
    // The single price is above a plain third of the pack, which would be 30.
    EXPECT_EQ(Text("/Panel/BuyBanner/Text"), "35");  // a pack of 3 for 90 gems
    // With 10 gems against a price of 35 nothing is charged, and the offer stays open behind the
    // shop.
    ui.Tap(kUse);
    Frames(3);
    EXPECT_TRUE(Shown(kWindow)) << "short of gems";
    EXPECT_EQ(Inventory().Gems(), 10);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameInterface: not enough gems (source 11)"));
    ASSERT_TRUE(Shown("Canvas/GameInterface/CurrencyLayer/GemShop")) << "the shop opens over the window";
    ui.Tap("Canvas/GameInterface/CurrencyLayer/GemShop/CloseButton");
    // Gives the shop time to close before the button beneath it is pressed again.
    Frames(30);
    Inventory().SetGems(40);
    ui.Tap(kUse);
    Frames(3);
    // 40 gems less the price of 35.
    EXPECT_EQ(Inventory().Gems(), 5);
    EXPECT_EQ(stored, 0) << "a purchase spends no stored second chance";
    // The press that failed for lack of gems did not use up the one accept of this showing.
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(controller->loseReason, LoseReason::None);
}

TEST_F(SecondChancePanelTest, TheFirstRestrictionLossIsOnTheHouseAndNeverWrapsTheCount) {
    // The free-offer mark is deliberately not set here, and nothing is owned, so the accept must
    // neither charge nor take from a count of 0.
    Own(0);
    Offer(LoseReason::CustomerCantGo);
    EXPECT_TRUE(Interface().secondChancePanel->FreeFirstUse());
    EXPECT_EQ(Text("/Panel/UseButton/Label"), "Accept");
    EXPECT_EQ(Text("/Panel/QuantityBanner/Text"), "0");
    Seconds(0.3);
    // The mark is recorded while the window is showing, before any accept, so the free offer is
    // used up by being shown.
    EXPECT_TRUE(Record().FirstLoseSecondChance());
    EXPECT_TRUE(Interface().IsTutorialShown());
    ui.Tap(kDecline);
    EXPECT_TRUE(Shown(kWindow)) << "the lesson allows only the accept";
    ui.Tap(kUse);
    Frames(4);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::SECOND_CHANCE), 0u);
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_FALSE(Interface().IsTutorialShown());
}

TEST_F(SecondChancePanelTest, DeclineLosesWithTheReasonKept) {
    Record().SetFirstLoseSecondChance(true);
    Offer(LoseReason::NoBurn);
    // No frames pass before the checks: a decline takes effect at once, unlike an accept, and
    // leaves the lose reason in place.
    ui.Tap(kDecline);
    EXPECT_TRUE(Manager().finishLevel);
    EXPECT_EQ(controller->loseReason, LoseReason::NoBurn);
    EXPECT_FALSE(Shown(kWindow));
}

}  // namespace
