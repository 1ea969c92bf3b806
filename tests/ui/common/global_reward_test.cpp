// The reward popup on real time: its items leave one after another on claim, the gems land on the bar, the boost
// slots count up, and it closes by itself with its one-shot close callback.
#include "ui/common/global_reward.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "core/widgets/reward_element.h"
#include "data/content/bundle_in_app.h"
#include "data/content/content_reader.h"
#include "data/content/daily_login_reward.h"
#include "data/content/in_app.h"
#include "platform/ui/text.h"
#include "ui/common/currency_layer_fixture.h"

#include <nlohmann/json.hpp>

namespace {

// A shop product as the catalogue describes it.
template <class Product>
Product ReadProduct(ContentDatabase& db, const std::string& text) {
    // The parsed json stays a named local, so it is still alive while the reader fills the product
    // from it. Malformed text makes parse throw, which fails the calling test at once.
    const nlohmann::json json = nlohmann::json::parse(text);
    ContentReader reader(db, json, "test", "product");
    Product product;
    product.Read(reader);
    return product;
}

// Splices the gem amount and the minutes of infinite hearts into an otherwise fixed product text.
// GemPack(db, 500, 60) gives a popup with two items, while 0 minutes is treated below as a pack
// with gems alone, which shortens the wait for closing by one delay.
InApp GemPack(ContentDatabase& db, int gems, int minutes) {
    return ReadProduct<InApp>(db, R"({"name": "cookgame.gems_test", "tittle": "Shop.GemsPile", "amount": )" +
                                      std::to_string(gems) + R"(, "dummyAmount": 0, "discountPercent": 0,
        "infLivesMinutes": )" + std::to_string(minutes) +
                                      R"(, "bestValue": false, "mostPopular": false,
        "type": "Consumable", "analyticIdentifier": "gems_test"})");
}

// Popup() dereferences the layer's reward window, so each test calls Build() before it reaches for
// the popup.
class GlobalRewardTest : public CurrencyLayerTest {
protected:
    GlobalReward& Popup() const { return *layer.reward; }
    bool ItemShown(const std::string& name) const { return Shown("GlobalReward/Items/" + name); }
    // Presses claim; the claim clip calls the flights at its end.
    void Claim() {
        ui.Tap("Canvas/Screen/CurrencyLayer/GlobalReward/ClaimButton");
        // The claim clip's event comes 0.3 s after the press, so this wait ends 0.02 s past it and
        // the first item has already left when Claim() returns. The tests time everything after a
        // claim from that point.
        Seconds(0.32);
    }
};

// A gem pack of 500 with an hour of infinite hearts, granted by its caller with the gem skip armed.
TEST_F(GlobalRewardTest, TwoItemsLeaveOneDelayApartAndThePopupClosesAfterThem) {
    Build();
    // Read before the grant, since the bar has to keep showing this number until the gems land on
    // it.
    const int before = Inventory().Gems();
    InApp pack = GemPack(db, 500, 60);
    // The skip has to be armed before AddGems. In the other order the grant's change event would
    // already have put the new total on the bar, and there would be nothing left to count up when
    // the gems arrive.
    layer.bar->DontUpdateNextGems();
    Inventory().AddGems(500);
    Popup().ShowGemIAP(pack);
    Seconds(0.5);
    ASSERT_TRUE(ItemShown("Gems"));
    EXPECT_EQ(Text("GlobalReward/Items/Gems/Quantity"), "500");
    EXPECT_TRUE(ItemShown("InfiniteLives"));
    EXPECT_FALSE(ItemShown("Coins"));
    EXPECT_EQ(layer.bar->hcAmount->text, std::to_string(before)) << "the grant's change event was skipped";

    Claim();  // the claim clip's event comes 0.3 s after the press
    // Seconds passed since the claim clip's event: Claim() waited 0.32 s and the event came at 0.3
    // s.
    double since = 0.02;
    // Advances the scene and the running total together, so that the closing time can later be
    // reached as a remainder however many checks come in between.
    auto wait = [&](double seconds) {
        Seconds(seconds);
        since += seconds;
    };
    EXPECT_FALSE(ItemShown("Gems")) << "the gems leave at once";
    EXPECT_EQ(layer.bar->GetNode()->Parent(), layer.bar->frontParent) << "the bar flies in front of the popup";
    EXPECT_TRUE(ItemShown("InfiniteLives"));
    // One delay after the event the second item is still in its place. It has gone after a further
    // 1 / speed seconds, with 0.1 s to spare for the frame steps.
    wait(Popup().toSumDelay);
    EXPECT_TRUE(ItemShown("InfiniteLives"));
    wait(1 / Popup().speed + 0.1);
    EXPECT_FALSE(ItemShown("InfiniteLives"));
    wait(1.3);
    EXPECT_EQ(layer.bar->hcAmount->text, std::to_string(before + 500)) << "counted up once the first gem landed";
    // Closing begins 2 delays and 3.5 s after the claim's event, and takes half a second.
    const double closed = 2 * Popup().toSumDelay + GlobalReward::kCloseDelay + GlobalReward::kCloseAnimation;
    // Subtracting the time already spent puts this check 0.1 s before the end of the closing
    // animation. The 0.2 s that follow reach 0.1 s past it, so the pair brackets the moment the
    // popup goes inactive.
    wait(closed - since - 0.1);
    EXPECT_TRUE(Popup().GetNode()->ActiveSelf());
    wait(0.2);
    EXPECT_FALSE(Popup().GetNode()->ActiveSelf());
    EXPECT_EQ(layer.bar->GetNode()->Parent(), layer.bar->backParent) << "the bar is back behind the popups";
}

// The first callback shows a second reward from inside the close. The popup has to let go of the
// old callback before running it and must not hide itself afterwards, or the nested reward would
// lose its own callback or vanish at once.
TEST_F(GlobalRewardTest, TheCloseCallbackRunsOnceAndOneThatShowsAnotherRewardKeepsThePopupUp) {
    Build();
    DailyLoginReward coins;
    coins.coins = 40;
    // The callbacks hold these counters by reference, and the waits below run both closes while
    // the counters are still in scope.
    int closed = 0, reopenedClosed = 0;
    Popup().ShowWelcomeBack(coins, [&] {
        ++closed;
        DailyLoginReward more;
        more.gems = 5;
        Popup().ShowWelcomeBack(more, [&] { ++reopenedClosed; });
    });
    ASSERT_TRUE(ItemShown("Coins"));
    Claim();
    // A reward with one item needs one delay where the gem pack above needed two. The claim's
    // event is already 0.02 s old here, so the wait ends about 0.12 s after the close.
    Seconds(Popup().toSumDelay + GlobalReward::kCloseDelay + GlobalReward::kCloseAnimation + 0.1);
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(Popup().GetNode()->ActiveSelf()) << "the callback's reward shows";
    EXPECT_TRUE(ItemShown("Gems"));
    EXPECT_TRUE(Popup().HasCloseCallback()) << "with its own callback";
    Claim();
    Seconds(Popup().toSumDelay + GlobalReward::kCloseDelay + GlobalReward::kCloseAnimation + 0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(reopenedClosed, 1);
    EXPECT_FALSE(Popup().GetNode()->ActiveSelf());

    // A purchase's popup runs no callback of an earlier reward.
    Popup().ShowGemIAP(GemPack(db, 10, 0));
    Claim();
    // Waits through a whole close again, because a callback left over from the second reward would
    // only show itself by running at this point.
    Seconds(Popup().toSumDelay + GlobalReward::kCloseDelay + GlobalReward::kCloseAnimation + 0.1);
    EXPECT_EQ(reopenedClosed, 1);
}

TEST_F(GlobalRewardTest, ABundlesBoostsCountUpInTheirSlotsFromTheOldCounts) {
    Build();
    // The counts are taken before the boosts are added, as the slots must start from them although
    // the inventory already holds the new ones when the popup opens.
    const int customers = static_cast<int>(Inventory().GetPowerup(POWERUPS::CUSTOMERS));
    const int instant = static_cast<int>(Inventory().GetPowerup(POWERUPS::INSTANT_COOK));
    Inventory().AddPowerup(POWERUPS::CUSTOMERS, 2);
    Inventory().AddPowerup(POWERUPS::INSTANT_COOK, 1);
    Popup().ShowBundleIAP(ReadProduct<BundleInApp>(db, R"({"name": "cookgame.bundle_test", "gemAmount": 0,
        "powerups": {"TIME": 0, "CUSTOMERS": 2, "MULTIPLY_COINS": 0, "INSTANT_COOK": 1, "NO_BURN": 0, "FREEZE": 0,
                     "SECOND_CHANCE": 0},
        "minsInfiniteHats": 0, "type": "Consumable", "analyticIdentifier": "bundle_test",
        "localizationString": "Bundles.Small", "mostPopular": false, "bestValue": false})"));
    // The number in an item's name follows the order of the boosts in the product: TIME is 0,
    // CUSTOMERS 1, MULTIPLY_COINS 2 and INSTANT_COOK 3. Boosts given zero times get no item.
    EXPECT_TRUE(ItemShown("Powerup1"));
    EXPECT_TRUE(ItemShown("Powerup3"));
    EXPECT_FALSE(ItemShown("Powerup0"));
    Claim();
    ASSERT_TRUE(Shown("GlobalReward/PowerupsInventory"));
    // Right after the claim the slot still reads the old count with the gift beside it, so the
    // player sees the old number before it rises.
    EXPECT_EQ(Text("GlobalReward/PowerupsInventory/Slot1/Count"), std::to_string(customers));
    EXPECT_EQ(Text("GlobalReward/PowerupsInventory/Slot1/Given"), "+2");
    EXPECT_FALSE(Shown("GlobalReward/PowerupsInventory/Slot0"));
    // Covers the delay before the second boost leaves, its flight of 1 / speed seconds and 1.2 s
    // for the slots to finish counting.
    Seconds(Popup().toSumDelay + 1 / Popup().speed + 1.2);
    EXPECT_EQ(Text("GlobalReward/PowerupsInventory/Slot1/Count"), std::to_string(customers + 2));
    EXPECT_EQ(Text("GlobalReward/PowerupsInventory/Slot3/Count"), std::to_string(instant + 1));
}

// Unlike the purchases above, nothing is added to the inventory by the test. The gems arrive
// through the show call itself, so a caller that granted them as well would pay twice.
TEST_F(GlobalRewardTest, TheFoodFestivalRewardIsGrantedByThePopupItself) {
    Build();
    const int gems = Inventory().Gems();
    DailyLoginReward reward;
    reward.gems = 30;
    Popup().ShowFoodFestivalReward(reward, true, nullptr, "UI/Ribbon", "UI/Panel/Dark");
    // The grant is complete as soon as the popup shows, before any claim is pressed.
    EXPECT_EQ(Inventory().Gems(), gems + 30);
    EXPECT_EQ(layer.bar->hcAmount->text, std::to_string(gems)) << "its gem skip was armed first";
    EXPECT_TRUE(Shown("GlobalReward/Message"));
    EXPECT_EQ(Text("GlobalReward/Message"), Localization::GetString("FoodFestival.FinalReward"));
}

}  // namespace
