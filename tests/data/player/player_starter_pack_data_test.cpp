// The starter-pack offer's states against the game clock.
#include "data/player/player_starter_pack_data.h"

#include <gtest/gtest.h>

#include "data/content/in_app_so.h"
#include "support/player_record_fixture.h"

namespace {

using STATE = PlayerStarterPackData::STATE;

// Moves the clock and calls the panel methods to walk an offer through its states. Time alone
// takes a running offer to its last chance, while showing a panel or finishing the offer moves it
// by a call. The events are logged to check which offer index they carry.
class StarterPackTest : public PlayerRecordTest {};

TEST_F(StarterPackTest, RunsFromActiveThroughTheLastChanceToTheEnd) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerStarterPackData& pack = record->StarterPackData();
    // A record whose offer was never started already reads as ended.
    EXPECT_EQ(pack.GetOfferState(), STATE::END);
    pack.StartOffer(0, 24);
    EXPECT_EQ(pack.GetOfferState(), STATE::ACTIVE_NOT_SHOWN);
    pack.PanelShown();
    EXPECT_EQ(pack.GetOfferState(), STATE::ACTIVE);
    // Exactly 24 hours later the 24-hour offer counts as expired, so the boundary belongs to the
    // last chance.
    clock.Advance(TimeSpan::FromHours(24));
    EXPECT_EQ(pack.GetOfferState(), STATE::LAST_CHANCE);
    std::vector<int> lastChance;
    engine::Subscription s = pack.OnOfferLastChance.Add([&lastChance](int offer) { lastChance.push_back(offer); });
    pack.FinalChanceShown();
    EXPECT_EQ(pack.GetOfferState(), STATE::END);
    // Ending through the last chance keeps the index, unlike buying, which resets it to -1.
    EXPECT_EQ(pack.Offer(), 0);
    EXPECT_EQ(lastChance, (std::vector<int>{0}));
    EXPECT_EQ(pack.LastChance(), clock.Now().AddHours(Settings().InAppSO()->StarterPackWaitHours()));
}

TEST_F(StarterPackTest, BuyingEndsTheOfferAndReportsTheIndexThatRan) {
    std::unique_ptr<NewPlayerData> record = Fresh();
    PlayerStarterPackData& pack = record->StarterPackData();
    ASSERT_TRUE(pack.StartOffer(1));
    EXPECT_EQ(pack.OfferExpires(), Start().AddHours(Settings().InAppSO()->GetStarterPackDefaultHours()));
    std::vector<std::string> order;
    engine::SubscriptionSet s;
    s += pack.OnOfferStateChanged.Add([&order](bool cloud) { order.push_back(cloud ? "state cloud" : "state"); });
    s += pack.OnOfferFinish.Add([&order](int offer) { order.push_back("finish " + std::to_string(offer)); });
    pack.FinishOffer();
    // Listeners hear the state change first, and the finish event still carries index 1 although
    // the record holds -1 afterwards.
    EXPECT_EQ(order, (std::vector<std::string>{"state cloud", "finish 1"}));
    EXPECT_EQ(pack.GetOfferState(), STATE::END);
    EXPECT_EQ(pack.Offer(), -1);
}

}  // namespace
