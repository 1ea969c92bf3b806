// The continue offer for time and customers, at time scale 0 as the level shows it: its four ways on through its
// buttons, the first time-out on the house with its lesson, the momentum offer's gate, row, report and purchase,
// and the decline.
#include "ui/level/extra_chance_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/localization.h"
#include "data/content/bundle_in_app.h"
#include "data/content/in_app_so.h"
#include "data/content/powerups.h"
#include "data/player/level_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/event.h"
#include "platform/services/store_service.h"
#include "platform/ui/text.h"
#include "tutorial/tutorial_restaurant.h"
#include "ui/level/level_window_fixture.h"

namespace {

constexpr const char* kWindow = "Canvas/GameInterface/ExtraChancePanel";
// The window has two modes. UseBoost shows when the player owns the reason's boost or has the free
// first time-out, and BuyBoost offers the same continue for gems.
constexpr const char* kUse = "Canvas/GameInterface/ExtraChancePanel/Panel/UseBoost/UseButton";
constexpr const char* kBuy = "Canvas/GameInterface/ExtraChancePanel/Panel/BuyBoost/BuyButton";
constexpr const char* kTimeVideo = "Canvas/GameInterface/ExtraChancePanel/Panel/TimeRewarded";
constexpr const char* kCustomerVideo = "Canvas/GameInterface/ExtraChancePanel/Panel/CustomerRewarded";
constexpr const char* kOffer = "Canvas/GameInterface/ExtraChancePanel/Panel/OfferPanel";
constexpr const char* kDecline = "Canvas/GameInterface/ExtraChancePanel/Panel/CloseButton";

class ExtraChancePanelTest : public LevelWindowTest {
protected:
    // The index counts from 0 and has to match the level in the variant's name: Level5 is index 4,
    // and Level2 is index 1. The timed level serves the time-outs and the other one the customer
    // cases.
    bool Start(bool timed) {
        return StartLevel(timed ? "DonutCafe.Level5.D1" : "DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED,
                          timed ? 4 : 1);
    }
    ExtraChancePanel& Panel() const { return *Interface().extraChancePanel; }
    // Takes the full path from the canvas, as the constants above spell it.
    bool Shown(const char* path) const { return ui.IsShown(ui.Find(path)); }
};

enum class Path { Use, Buy, Video };

// One way of continuing a level, with the player's boosts and gems before and after it. The same
// test body runs for both lose reasons and all three paths.
struct ContinueCase {
    const char* name;
    bool timed;
    Path path;
    int owned;  // of the reason's boost
    int gems;
    int ownedAfter;
    int gemsAfter;
    // Points at the GameManager count this continue has to raise to 1, so one check covers the 30
    // s, 10 s, three-customer and one-customer continues.
    int GameManager::*counter;
    const char* log;  // the line of the continue
    // True just for the paths that spend a stored boost. A continue paid with gems or a video does
    // not raise OnExtraChanceUse.
    bool extraChanceUse;
};

class ExtraChanceContinueTest : public ExtraChancePanelTest, public testing::WithParamInterface<ContinueCase> {};

TEST_P(ExtraChanceContinueTest, EachWayOnAddsItsAmountCountsItAndReleasesTheLevel) {
    const ContinueCase& c = GetParam();
    ASSERT_TRUE(Start(c.timed));
    // Without this the first time-out would be free and open in use mode even with no boost owned,
    // and the paid TIME cases would not find their buy button.
    Record().SetFirstLoseTime(true);  // the lesson was given
    const POWERUPS kind = c.timed ? POWERUPS::TIME : POWERUPS::CUSTOMERS;
    // Empties the stock first, so that the count is exactly the case's own number whatever a new
    // player starts with.
    Inventory().RemovePowerup(kind, Inventory().GetPowerup(kind));
    Inventory().AddPowerup(kind, c.owned);
    Inventory().SetGems(c.gems);
    // The fake network exists only for the video cases; without an advertising manager the window
    // shows no video button.
    FakeAdNetworkService* videos = c.path == Path::Video ? &Ads(true) : nullptr;
    int used = 0;
    engine::Subscription counted = ExtraChancePanel::OnExtraChanceUse.Add([&used] { ++used; });
    // Extra time is given by moving the level's start later, not by raising its limit, so the
    // seconds gained are the difference from this value.
    const double startBefore = Manager().levelStartTime;

    Offer(c.timed ? LoseReason::Time : LoseReason::Customers);
    ASSERT_TRUE(Shown(kWindow));
    // The videos finish loading while the window is already open, so their button has to appear
    // without the offer being shown again.
    if (videos) LoadVideos(*videos);
    const char* button = c.path == Path::Use   ? kUse
                         : c.path == Path::Buy ? kBuy
                         : c.timed             ? kTimeVideo
                                               : kCustomerVideo;
    ASSERT_TRUE(Shown(button)) << button;
    ui.Tap(button);
    Frames(2);  // a video answers on a later frame

    EXPECT_TRUE(log.Contains(LogLevel::Info, c.log)) << c.log;
    EXPECT_TRUE(Manager().finishLevel);
    // A cleared reason is what tells a continue from a loss: finishLevel is true after a decline
    // too, but there the reason stays.
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(Manager().*c.counter, 1);
    // A boost paid for with gems is used at once and never stays in the stock: CustomersGems
    // starts with none and ends with none, while TimeStored goes from 2 to 1.
    EXPECT_EQ(static_cast<int>(Inventory().GetPowerup(kind)), c.ownedAfter);
    EXPECT_EQ(Inventory().Gems(), c.gemsAfter);
    EXPECT_EQ(used, c.extraChanceUse ? 1 : 0);
    if (c.timed) {
        const double added = Manager().levelStartTime - startBefore;
        EXPECT_NEAR(added, c.path == Path::Video ? 10 : 30, 1e-6);
    }
    // The calls go straight to the panel, past its hidden buttons, as a second press in the same
    // moment would. The panel itself has to refuse them, or one showing would spend two boosts or
    // pay twice.
    Panel().UseExtraChance();  // a late second press
    Panel().BuyExtraChance();
    EXPECT_EQ(static_cast<int>(Inventory().GetPowerup(kind)), c.ownedAfter) << "one continue per showing";
    EXPECT_EQ(Inventory().Gems(), c.gemsAfter);
}

// The single price of TIME and CUSTOMERS packs of 3 for 30 gems is 15.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExtraChanceContinueTest,
    testing::Values(ContinueCase{"TimeStored", true, Path::Use, 2, 0, 1, 0, &GameManager::thirtySeconds,
                                 "ExtraChancePanel: level goes on with 30 s", true},
                    ContinueCase{"TimeGems", true, Path::Buy, 0, 40, 0, 25, &GameManager::thirtySeconds,
                                 "ExtraChancePanel: level goes on with 30 s", false},
                    ContinueCase{"TimeVideo", true, Path::Video, 0, 0, 0, 0, &GameManager::tenSeconds,
                                 "ExtraChancePanel: level goes on with 10 s", false},
                    ContinueCase{"CustomersStored", false, Path::Use, 1, 0, 0, 0, &GameManager::threeClients,
                                 "ExtraChancePanel: level goes on with 3 customers", true},
                    ContinueCase{"CustomersGems", false, Path::Buy, 0, 15, 0, 0, &GameManager::threeClients,
                                 "ExtraChancePanel: level goes on with 3 customers", false},
                    ContinueCase{"CustomersVideo", false, Path::Video, 0, 0, 0, 0, &GameManager::oneClient,
                                 "ExtraChancePanel: level goes on with 1 customers", false}),
    [](const testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.name); });

TEST_F(ExtraChancePanelTest, ShowsTheReasonsTextsAndRefusesAShortGemPayment) {
    ASSERT_TRUE(Start(false));
    Inventory().RemovePowerup(POWERUPS::CUSTOMERS, Inventory().GetPowerup(POWERUPS::CUSTOMERS));
    // One gem below the single price of 15, the closest amount that still has to be refused.
    Inventory().SetGems(14);
    Offer(LoseReason::Customers);
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Header/Title"), "More customers");
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Panel/BuyBoost/Description"),
              "Three more customers come in so you can reach the goal!");
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Panel/BuyBoost/BuyButton/Label"), "15");
    EXPECT_FALSE(Shown(kCustomerVideo)) << "no advertising manager";
    ui.Tap(kBuy);
    EXPECT_TRUE(Shown(kWindow)) << "short of gems: the window stays";
    EXPECT_FALSE(Manager().finishLevel);
    EXPECT_EQ(Inventory().Gems(), 14);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "GameInterface: not enough gems (source 4)"));
    // The window is open while the stock changes, so it has to follow the inventory and switch
    // modes without being offered again.
    Inventory().AddPowerup(POWERUPS::CUSTOMERS, 2);  // bought elsewhere: the window turns to its use mode
    EXPECT_TRUE(Shown(kUse));
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Panel/UseBoost/Quantity"), "You have 2");
}

// A new player's first time-out can be continued without owning or paying for anything. The lesson
// that explains it waits until the window is partly open, then leaves only the use button
// pressable.
TEST_F(ExtraChancePanelTest, TheFirstTimeOutIsFreeAndItsLessonPointsAtTheUseButton) {
    ASSERT_TRUE(Start(true));
    Inventory().RemovePowerup(POWERUPS::TIME, Inventory().GetPowerup(POWERUPS::TIME));
    Offer(LoseReason::Time);
    EXPECT_TRUE(Panel().FreeFirstUse());
    ASSERT_TRUE(Shown(kUse)) << "use mode with none owned";
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/ExtraChancePanel/Panel/UseBoost/Quantity"), "You have 0");
    TutorialRestaurant& lesson = *Interface().tutorialRestaurant;
    EXPECT_FALSE(lesson.GetNode()->ActiveSelf()) << "not before 45 % of the opening";
    Seconds(0.3);  // real time: the window opens while time stands still
    ASSERT_TRUE(lesson.GetNode()->ActiveInHierarchy());
    // The free time-out counts as used once the lesson has begun, even before the player presses
    // anything.
    EXPECT_TRUE(Record().FirstLoseTime());
    EXPECT_EQ(lesson.chefText->text, "Tutorial.LoseGame.30seconds");
    // Being the last sibling makes the lesson draw over the window it points at.
    EXPECT_EQ(lesson.GetNode()->SiblingIndex(), lesson.GetNode()->Parent()->ChildCount() - 1) << "over the window";
    ui.Tap(kDecline);
    EXPECT_TRUE(Shown(kWindow)) << "the lesson allows only the use button";

    ui.Tap(kUse);
    Frames(2);
    // The count is unsigned, so taking one from an empty stock would wrap round to a huge number
    // instead of going below zero.
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::TIME), 0u) << "nothing spent, nothing wrapped";
    EXPECT_EQ(Manager().thirtySeconds, 1);
    EXPECT_FALSE(lesson.GetNode()->ActiveSelf()) << "the lesson ends with the window";
}

// The player can press use before the lesson's moment comes. The free continue then has to be
// marked as used by the press itself, and the pending lesson must not open afterwards.
TEST_F(ExtraChancePanelTest, AnAcceptBeforeTheLessonStillUsesUpTheFreeTimeOut) {
    ASSERT_TRUE(Start(true));
    Inventory().RemovePowerup(POWERUPS::TIME, Inventory().GetPowerup(POWERUPS::TIME));
    Offer(LoseReason::Time);
    ui.Tap(kUse);
    // Longer than the 0.3 s in which the lesson appeared in the test above, so a lesson that was
    // still pending would have shown by now.
    Seconds(0.5);
    EXPECT_FALSE(Interface().tutorialRestaurant->GetNode()->ActiveSelf()) << "no lesson over a closed window";
    EXPECT_TRUE(Record().FirstLoseTime());
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::TIME), 0u);
    // Offers a second time-out in the same run. Had the early press not been recorded, this one
    // would be free again and show the use button in place of the price.
    Offer(LoseReason::Time);
    EXPECT_FALSE(Panel().FreeFirstUse());
    EXPECT_TRUE(Shown(kBuy)) << "the next time-out is paid";
}

// One setting of the three conditions that decide whether the momentum offer shows next to the
// time-out.
struct OfferCase {
    const char* name;
    int attempts;
    int owned;
    // Gems relative to the TIME pack's price of 30, so 0 is the last amount that still gets the
    // offer.
    int gemsOverPrice;
    bool shown;
};

class MomentumGateTest : public ExtraChancePanelTest, public testing::WithParamInterface<OfferCase> {};

// The offer needs all three conditions at once: a third attempt, no boost of the reason owned, and
// no more gems than the pack costs. Each refused case breaks exactly one of them.
TEST_P(MomentumGateTest, FromTheThirdAttemptWithNoneOwnedAndGemsUpToThePacksPrice) {
    const OfferCase& c = GetParam();
    ASSERT_TRUE(Start(true));
    Record().SetFirstLoseTime(true);
    Progress().CurrentLevelData()->SetAttempts(c.attempts);
    Inventory().RemovePowerup(POWERUPS::TIME, Inventory().GetPowerup(POWERUPS::TIME));
    Inventory().AddPowerup(POWERUPS::TIME, c.owned);
    // 30 + 0 gems still shows the offer and 30 + 1 = 31 hides it, so the price itself lies inside
    // the limit.
    Inventory().SetGems(30 + c.gemsOverPrice);  // the TIME pack costs 30
    Offer(LoseReason::Time);
    EXPECT_EQ(Shown(kOffer), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Gate, MomentumGateTest,
                         testing::Values(OfferCase{"ThirdAttemptAtThePrice", 3, 0, 0, true},
                                         OfferCase{"SecondAttempt", 2, 0, 0, false},
                                         OfferCase{"OneGemMore", 3, 0, 1, false},
                                         OfferCase{"OneOwned", 3, 1, 0, false}),
                         [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(ExtraChancePanelTest, TheOfferRowIsFilledOnceReportedOnceAndItsPurchaseGrantsOnlyTheBoosts) {
    ASSERT_TRUE(Start(true));
    FakeAnalyticsService& analytics = Analytics();
    Record().SetFirstLoseTime(true);
    Progress().CurrentLevelData()->SetAttempts(3);
    Inventory().RemovePowerup(POWERUPS::TIME, Inventory().GetPowerup(POWERUPS::TIME));
    // No gems, a third attempt and an empty stock open the offer's gate.
    Inventory().SetGems(0);
    // Only TIME is emptied, so the CUSTOMERS gained from the bundle are measured against what the
    // player already had.
    const int customersBefore = static_cast<int>(Inventory().GetPowerup(POWERUPS::CUSTOMERS));
    Offer(LoseReason::Time);
    ASSERT_TRUE(Shown(kOffer));
    const BundleInApp* bundle = Panel().Bundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle, controller->InAppPurchases()->GetMomentumOffer(0)) << "a player who never paid";
    engine::Node* row = ui.Find("Canvas/GameInterface/ExtraChancePanel/Panel/OfferPanel/Content");
    // Both amounts stay within the gate, so each change refills the row while the offer remains
    // open. A refill that kept the old children would leave more than five, and one that reported
    // again would fail the check on ShowMomentumOffer.
    Inventory().SetGems(5);  // refreshes
    Inventory().SetGems(0);
    Frames(1);
    // TIME 2, CUSTOMERS 2, SECOND_CHANCE 1: three items and two "+" between them, however often refreshed.
    ASSERT_EQ(row->ChildCount(), 5);
    // The children alternate between items and signs, so child 0 is the first boost and child 1
    // the plus after it.
    EXPECT_EQ(ui.TextOf(row->Child(0)->Find("Quantity")), "x2");
    EXPECT_EQ(ui.TextOf(row->Child(1)), "+");
    const auto shown = analytics.Named("ShowMomentumOffer");
    ASSERT_EQ(shown.size(), 1u) << "once per opening";
    EXPECT_EQ(shown[0].parameters.size(), 6u);
    EXPECT_EQ(shown[0].parameters[4].name, "Attempt");

    const int gems = Inventory().Gems();
    // The test plays the store: it hands over a product carrying the bundle's name as its id and
    // makes the panel's three purchase calls itself, first the grant, then the report, then the
    // feedback.
    StoreProduct product;
    product.id = bundle->Name();
    Panel().GiveIAP(product);
    Panel().SendAnalytic(product);
    Panel().ShowFeedBack(product);
    Frames(1);
    EXPECT_EQ(Inventory().GetPowerup(POWERUPS::TIME), 2u);
    EXPECT_EQ(static_cast<int>(Inventory().GetPowerup(POWERUPS::CUSTOMERS)), customersBefore + 2);
    EXPECT_EQ(Inventory().Gems(), gems) << "the bundle's gems are not part of the offer";
    EXPECT_EQ(analytics.Named("PurchaseMomentumOffer").size(), 1u);
    // The two TIME boosts just granted break the condition that none is owned, so the offer goes
    // away and the window turns to its use mode.
    EXPECT_FALSE(Shown(kOffer));
    EXPECT_TRUE(Shown(kUse)) << "the bought boost is used through the use button";
    EXPECT_TRUE(Shown(kWindow)) << "the purchase alone does not continue the level";
}

// The decline ends the level like a continue does, but leaves the lose reason set, and that is how
// the loss can be told apart from a level that goes on.
TEST_F(ExtraChancePanelTest, DeclineLosesWithTheReasonKept) {
    ASSERT_TRUE(Start(false));
    Offer(LoseReason::Customers);
    ui.Tap(kDecline);
    EXPECT_TRUE(Manager().finishLevel);
    EXPECT_EQ(controller->loseReason, LoseReason::Customers);
    EXPECT_FALSE(Shown(kWindow));
}

}  // namespace
