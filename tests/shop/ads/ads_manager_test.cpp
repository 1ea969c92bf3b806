// The advertising manager: its gates, the placement rules, the rewarded fetch queue and the requests that
// always answer exactly once.
#include "shop/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "online/analytics/firebase_manager.h"
#include "platform/device/device_info.h"
#include "support/engine_fixture.h"
#include "support/fake_services.h"

namespace {

using PluginUtils::AdsManager;

// Answers the manager's questions from plain fields. The manager asks again at each call, so a
// test opens or closes a gate by assigning a field, without building a new manager.
class FakeHost : public AdsManager::Host {
public:
    std::optional<AdsManager::Placements> PlacementIds() override { return placements; }
    // Notes the index before answering, which lets a test see which level the manager chose to ask
    // about. The level itself counts as passed: with passedUpTo at 6, index 6 passes and 7 does
    // not.
    bool FirstRestaurantLevelPassed(int levelIndex) override {
        askedIndex = levelIndex;
        return levelIndex <= passedUpTo;
    }
    bool HasNoAdsInterstitial() override { return noAds; }
    bool IsSubscriber() override { return subscriber; }

    // Optional, so that reset() gives a host without placements. WinDouble, LoseRetry and Extra,
    // used by the rewarded tests, are absent from this list and so count as ordinary placements
    // that may be preloaded.
    std::optional<AdsManager::Placements> placements = AdsManager::Placements{
        "WinGame", "LoseGame", "CloseRetry", "DoubleDaily", "DoubleQuest", "RefreshQuest", "GemRewarded"};
    int passedUpTo = 10;
    int askedIndex = -1;
    bool noAds = false;
    bool subscriber = false;
};

class AdsManagerTest : public EngineTest {
protected:
    // The manager takes ownership of the fake network, so the plain pointer is fetched before the
    // move. The tests use it to answer fetches and to count calls.
    AdsManagerTest() {
        auto fake = std::make_unique<FakeAdNetworkService>(ServiceScript::ReadyAfter(2));
        network = fake.get();
        ads = engine::Node::Create("Ads")->AddComponent<AdsManager>(std::move(fake));
        ads->SetHost(&host);
        availability = ads->OnRewardedPlacementAvailabilityChanged.Add(
            [this](const std::string& id, bool ready) { changes.push_back(id + (ready ? ":ready" : ":gone")); });
    }

    FakeHost host;
    FakeAdNetworkService* network = nullptr;
    AdsManager* ads = nullptr;
    engine::Subscription availability;
    // One entry per availability event in order of arrival, such as "WinDouble:ready" or
    // "Extra:gone".
    std::vector<std::string> changes;
};

TEST_F(AdsManagerTest, StartsTheNetworkOnceHoweverOftenItIsAsked) {
    EXPECT_EQ(AdsManager::Instance(), ads);
    EXPECT_EQ(ads->GetAnalyticString(), "AdMob");
    ads->InitializePlugin();
    // The second call comes while the first is still unanswered, so being initialised already
    // cannot be what stops it.
    ads->InitializePlugin();
    EXPECT_EQ(network->initializations, 1);
    EXPECT_FALSE(ads->IsInitialized());
    // The fixture's network is scripted to be ready after two frames; before that the manager must
    // not claim to be initialised.
    Frames(2);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(ads->GetVersion(), "fake-ads");

    // The copy is given a frame to remove itself before the instance is compared.
    engine::Node::Create("Ads2")->AddComponent<AdsManager>();
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), ads) << "a later copy destroys itself";
}

// One row holds the host's state and the two gates expected from it.
struct GateCase {
    const char* name;
    int passedUpTo;
    bool noAds;
    bool subscriber;
    bool interstitials;
    bool rewardeds;
};

// Each gate asks about its own level. With levels passed up to 2 the rewarded gate opens while the
// interstitial one, which asks about level 6, stays shut; at 6 both are open. The no-ads purchase
// closes interstitials only, the subscription closes both.
TEST_F(AdsManagerTest, GatesFollowProgressTheNoAdsPurchaseAndTheSubscription) {
    const GateCase cases[] = {
        {"new player", 0, false, false, false, false},     {"past the rewarded level", 2, false, false, false, true},
        {"past both levels", 6, false, false, true, true}, {"no-ads purchase", 6, true, false, false, true},
        {"subscriber", 6, false, true, false, false},
    };
    for (const GateCase& c : cases) {
        host.passedUpTo = c.passedUpTo;
        host.noAds = c.noAds;
        host.subscriber = c.subscriber;
        EXPECT_EQ(ads->InterstitialsEnabled(), c.interstitials) << c.name;
        EXPECT_EQ(ads->RewardedsEnabled(), c.rewardeds) << c.name;
    }
    bool finished = false;
    host.passedUpTo = 0;
    // A closed gate still runs the callback, and does so before the call returns. The game's flow
    // continues from that callback, so dropping it would leave the player stuck on the panel.
    ads->ShowInterstitial([&] { finished = true; }, "WinPanel", "WinGame");
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains(
        "Tried to show interstitial but interstitial ads are disabled (subscription or no-ads purchase)."));
}

TEST_F(AdsManagerTest, RemoteGateLevelsOutsideTheIntegerRangeFallBack) {
    auto remote = std::make_unique<LocalRemoteConfigService>();
    LocalRemoteConfigService* values = remote.get();
    auto* firebase = engine::Node::Create("Firebase")
                         ->AddComponent<FirebaseManager>(
                             std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1)), std::move(remote));
    firebase->InitializePlugin();
    // The remote values count only once the Firebase manager is ready, which its service is
    // scripted to be after one frame.
    Frames(2);
    ASSERT_TRUE(FirebaseManager::IsReady());
    // Left is the remote value, right the level the host must be asked about. 1 << 31 is
    // 2147483648, one more than a 32-bit int holds, so it falls back to 6, as -1 does. Zero is a
    // valid level and is kept.
    const std::pair<int64_t, int> cases[] = {{3, 3}, {-1, 6}, {int64_t{1} << 31, 6}, {0, 0}};
    for (auto [remoteValue, asked] : cases) {
        values->SetDefaults({{"interstitial_min_level_index", remoteValue}});
        // The result does not matter here: the call is made so that the host records the index. A
        // new remote value takes effect at the very next call.
        ads->InterstitialsEnabled();
        EXPECT_EQ(host.askedIndex, asked) << remoteValue;
    }
}

// Two separate rules: four placements are loaded on demand, but of these DoubleQuest does not
// bypass the rewarded gate while DoubleDaily does. An empty id matches neither rule.
TEST_F(AdsManagerTest, PlacementRulesNameTheDailyAndGemPlacements) {
    for (const char* id : {"DoubleDaily", "DoubleQuest", "RefreshQuest", "GemRewarded"}) {
        EXPECT_TRUE(ads->ShouldLoadRewardedOnDemand(id)) << id;
    }
    EXPECT_FALSE(ads->ShouldLoadRewardedOnDemand("WinGame"));
    EXPECT_FALSE(ads->ShouldLoadRewardedOnDemand(""));
    EXPECT_TRUE(ads->ShouldBypassRewardedsEnabled("DoubleDaily"));
    EXPECT_FALSE(ads->ShouldBypassRewardedsEnabled("DoubleQuest"));
    EXPECT_FALSE(ads->ShouldBypassRewardedsEnabled(""));
    // Without a placement list no id can match, not even the one accepted above.
    host.placements.reset();
    EXPECT_FALSE(ads->ShouldLoadRewardedOnDemand("DoubleDaily"));
    EXPECT_FALSE(ads->ShouldBypassRewardedsEnabled("DoubleDaily"));
}

// WinDouble goes out first while LoseRetry and Extra wait, and asking for WinDouble again starts
// no second fetch. Each answer, good or bad, lets the next one in line go.
TEST_F(AdsManagerTest, RewardedFetchesRunOneAtATimeWithShowRequestsFirstInLine) {
    ads->PreloadRewarded("WinDouble");
    ads->PreloadRewarded("LoseRetry");
    ads->PreloadRewarded("Extra");
    ads->PreloadRewarded("WinDouble");
    ads->PreloadRewarded("DoubleDaily");  // on demand: never preloaded
    ASSERT_EQ(network->fetches.size(), 1u);
    EXPECT_EQ(network->fetches[0].placement, "WinDouble");

    int incomplete = 0;
    // Nothing is loaded for Extra yet, so the request ends as incomplete at once instead of
    // waiting for the fetch. It also puts Extra ahead of LoseRetry. The callback for a completed
    // view may be null.
    ads->ShowRewarded(
        nullptr, [&] { ++incomplete; }, "Extra");
    EXPECT_EQ(incomplete, 1);
    network->AnswerFetch(0, true);
    EXPECT_TRUE(ads->IsRewardedPlacementReady("WinDouble"));
    ASSERT_EQ(network->fetches.size(), 2u);
    EXPECT_EQ(network->fetches[1].placement, "Extra") << "the show request moved it to the front";
    // A failed fetch must not block the queue: it is announced as gone and LoseRetry follows.
    network->AnswerFetch(1, false);
    EXPECT_EQ(network->fetches.back().placement, "LoseRetry");
    EXPECT_EQ(changes, (std::vector<std::string>{"WinDouble:ready", "Extra:gone"}));

    ads->PreloadRewarded("WinDouble");
    EXPECT_EQ(network->fetches.size(), 3u) << "a ready placement is not fetched again";
}

TEST_F(AdsManagerTest, AReadyRewardedPaysOnlyWhenWatchedToTheEnd) {
    std::vector<std::string> seen;
    auto sub = AdsManager::OnRewardedSeen.Add(
        [&](bool clicked, const std::string& id) { seen.push_back(id + (clicked ? ":clicked" : "")); });
    for (bool completed : {true, false}) {
        ads->PreloadRewarded("WinDouble");
        // Showing uses the ad up, so each round loads a new one. Fetches pile up over the rounds,
        // hence the last index.
        network->AnswerFetch(network->fetches.size() - 1, true);
        network->showResult = AdShowResult{true, completed, true, ""};
        int complete = 0;
        int incomplete = 0;
        ads->ShowRewarded([&] { ++complete; }, [&] { ++incomplete; }, "WinDouble");
        // The placement stops being ready as soon as the show is requested, before the frame that
        // follows, so one ad cannot be shown twice.
        EXPECT_FALSE(ads->IsRewardedPlacementReady("WinDouble"));
        Frames(1);
        EXPECT_EQ(complete, completed ? 1 : 0);
        EXPECT_EQ(incomplete, completed ? 0 : 1);
    }
    // Two shows leave one entry: the view that was broken off is not announced as seen.
    EXPECT_EQ(seen, std::vector<std::string>{"WinDouble:clicked"});
}

TEST_F(AdsManagerTest, OfflineRequestsEndAtOnce) {
    DeviceInfo::SetReachability(Reachability::NotReachable);
    int incomplete = 0;
    // The first callback fails the test if it ever runs, so a reward paid while offline cannot go
    // unnoticed.
    ads->ShowRewarded([] { FAIL(); }, [&] { ++incomplete; }, "WinDouble");
    EXPECT_EQ(incomplete, 1);
    EXPECT_TRUE(log.Contains("Tried to show rewarded but Internet Reachability = Not Reachable"));
    EXPECT_FALSE(ads->IsRewardedPlacementAvailable("WinDouble"));
    ads->PreloadRewarded("WinDouble");
    // Offline, a preload is not passed on to the network at all.
    EXPECT_TRUE(network->fetches.empty());
    bool finished = false;
    ads->ShowInterstitial([&] { finished = true; }, "Splash", "PostSplash");
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains("Tried to show interstitial but internet reachability = Not Reachable"));
}

// Creates no manager of its own: with the other fixture's manager alive, the desktop one would be
// the later copy and destroy itself.
class AdsManagerDesktopTest : public EngineTest {
protected:
    FakeHost host;
};

TEST_F(AdsManagerDesktopTest, TheDesktopNetworkNeverHasAnAd) {
    auto* desktop =
        engine::Node::Create("Desktop")->AddComponent<AdsManager>(std::make_unique<LocalAdNetworkService>());
    desktop->SetHost(&host);
    desktop->InitializePlugin();
    Frames(1);
    EXPECT_TRUE(desktop->IsInitialized());
    desktop->PreloadInterstitial("WinGame");
    desktop->PreloadRewarded("WinDouble");
    // Gives both preloads a frame to be answered before readiness is checked. The interstitial
    // request below must still finish, or desktop play would halt at the win panel.
    Frames(1);
    EXPECT_FALSE(desktop->IsInterstitialReady());
    EXPECT_FALSE(desktop->IsRewardedPlacementReady("WinDouble"));
    bool finished = false;
    desktop->ShowInterstitial([&] { finished = true; }, "WinPanel", "WinGame");
    EXPECT_TRUE(finished);
}

}  // namespace
