// The attribution tracker: connecting with one warning per run of failures, purchases and rewarded milestones.
#include "online/attribution/tenjin_manager.h"

#include <gtest/gtest.h>

#include "shop/ads/ads_manager.h"
#include "support/engine_fixture.h"
#include "support/fake_services.h"

namespace {

// Each test calls Create with a script that decides whether the service becomes ready, stays
// unready or throws, then reads what reached it from the recorder or the log.
class TenjinManagerTest : public EngineTest {
protected:
    void Create(ServiceScript script) {
        auto fake = std::make_unique<FakeAttributionService>(script);
        // The raw pointer has to be taken before the move: the component receives the unique_ptr,
        // and the test would otherwise have no way to reach the service.
        service = fake.get();
        tenjin = engine::Node::Create("Tenjin")->AddComponent<TenjinManager>(std::move(fake));
        tenjin->SetKeySource([] { return std::string("game-key"); });
        // The lambda reads the field each time it is called, so a test can change rewardedsSeen
        // after Create.
        tenjin->SetRewardedsSeenSource([this] { return rewardedsSeen; });
    }
    static IAPManager::PurchaseRecord Purchase(IAPManager::PurchaseStore store, double price) {
        return IAPManager::PurchaseRecord(store, "gems", "USD", 1, price, "{}", "sig", std::nullopt);
    }

    FakeAttributionService* service = nullptr;
    TenjinManager* tenjin = nullptr;
    int rewardedsSeen = 0;
};

TEST_F(TenjinManagerTest, ConnectsWithTheGamesKeyAndOptsInAtEveryAttempt) {
    Create(ServiceScript::ReadyAfter(0));
    EXPECT_FALSE(tenjin->IsInitialized());
    tenjin->InitializePlugin();
    EXPECT_TRUE(tenjin->IsInitialized());
    EXPECT_EQ(service->keys, std::vector<std::string>{"game-key"});
    EXPECT_EQ(service->recorder.connects, 1);
    tenjin->TryConnect("resume");
    // One opt-in comes from InitializePlugin and one from TryConnect, although the tracker was
    // already initialized by then.
    EXPECT_EQ(service->recorder.optIns, 2);
    EXPECT_EQ(tenjin->GetAnalyticString(), "Tenjin");
}

TEST_F(TenjinManagerTest, FailuresAreLoggedOncePerRun) {
    Create(ServiceScript::NeverReady());
    tenjin->TryConnect("start");
    tenjin->TryConnect("resume");
    EXPECT_EQ(log.Count("[TenjinManager] Connection skipped, Tenjin instance is null (start)."), 1);
    // Counting the bare prefix shows that the second attempt logged no line under another wording
    // either.
    EXPECT_EQ(log.Count("[TenjinManager]"), 1);
    service->script = ServiceScript::ReadyAfter(0);
    tenjin->TryConnect("resume");
    EXPECT_TRUE(tenjin->IsInitialized());

    // This replaces both pointers and starts a new run of failures, whose single line names the
    // first attempt, plugin_init, and not the later resume.
    Create(ServiceScript::ThrowAtStart());
    tenjin->InitializePlugin();
    tenjin->TryConnect("resume");
    EXPECT_EQ(log.Count("[TenjinManager] Failed to initialize Tenjin (plugin_init): service failed to start"), 1);
    EXPECT_FALSE(tenjin->IsInitialized());
}

TEST_F(TenjinManagerTest, PurchasesAreReportedAndOnlyThoseAboveThreeAreNamed) {
    Create(ServiceScript::ReadyAfter(0));
    tenjin->InitializePlugin();
    // The limit is exclusive: 3.0 is not named, while 3.01 and the iOS 4.99 are, so three
    // purchases give two events.
    IAPManager::OnPurchaseRecorded.Raise(Purchase(IAPManager::PurchaseStore::Android, 3.0));
    IAPManager::OnPurchaseRecorded.Raise(Purchase(IAPManager::PurchaseStore::Android, 3.01));
    IAPManager::OnPurchaseRecorded.Raise(Purchase(IAPManager::PurchaseStore::Ios, 4.99));
    EXPECT_EQ(service->recorder.transactions.size(), 2u) << "iOS purchases report no transaction";
    EXPECT_FALSE(service->recorder.transactions[0].transactionId.has_value());
    EXPECT_EQ(service->recorder.events, (std::vector<std::string>{"PurchaseOver3", "PurchaseOver3"}));
}

TEST_F(TenjinManagerTest, RewardedMilestonesAtTenTwentyFiveAndFifty) {
    Create(ServiceScript::ReadyAfter(0));
    tenjin->InitializePlugin();
    // Only an exact match reports: 11 does not repeat the milestone of 10, and 100 adds nothing
    // after 50.
    for (int count : {9, 10, 11, 25, 50, 100}) {
        rewardedsSeen = count;
        PluginUtils::AdsManager::OnRewardedSeen.Raise(false, "WinDouble");
    }
    EXPECT_EQ(service->recorder.events,
              (std::vector<std::string>{"RewardedSeen10", "RewardedSeen25", "RewardedSeen50"}));
}

}  // namespace
