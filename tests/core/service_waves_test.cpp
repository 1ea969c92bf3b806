// Every outside service of the game through a start-up wave, over scripted stand-ins: ready after some
// frames, never ready, failing, or throwing when started, and the report each leaves.
#include <gtest/gtest.h>

#include <functional>

#include "core/global_date_time.h"
#include "core/notification_manager.h"
#include "data/util/notifications_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/analytics/plugin_initializer.h"
#include "online/attribution/tenjin_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/app_config.h"
#include "shop/ads/ads_manager.h"
#include "shop/purchases/iap_manager.h"
#include "support/fake_services.h"
#include "support/sntp_test_server.h"
#include "support/startup_fixture.h"

namespace {

// An empty component that gives the wave and the time service an owner living on a node.
class Owner : public engine::Component {};

// Store host with a single consumable product, no player record and no backend login. Its other
// calls do nothing, so the outcome of a store row depends on the service script alone.
class NoHost : public IAPManager::Host {
public:
    std::vector<ProductDefinition> Catalogue() override { return {{"gems_small", ProductType::Consumable}}; }
    std::vector<std::string> NoAdsProductIds() override { return {}; }
    bool HasPlayerRecord() override { return false; }
    void SetFirstPurchase() override {}
    void GrantNoAdsInterstitial(bool) override {}
    void ShowLoadingScreen() override {}
    void HideLoadingScreen() override {}
    bool IsBackendLoggedIn() override { return false; }
    void RefreshBackendInventory() override {}
};

// Declared ahead because WaveRow names the fixture in its factory signature, while the fixture
// takes WaveRow as its parameter type.
class ServiceWavesTest;

// One case: how to build the service, and the name, success and error its report must carry. An
// empty error stands for a report without a message.
struct WaveRow {
    const char* name;
    // A factory rather than a finished service, because the rows are created before any fixture
    // exists; the test body calls it with the running fixture.
    std::function<IPlugin*(ServiceWavesTest&)> make;
    const char* expectedName;
    bool success;
    const char* error;
};

// Holds what the services of a row need for the length of one test. Services that are components
// go on nodes of their own through Component; the plain objects are owned through Keep.
class ServiceWavesTest : public StartupTest, public ::testing::WithParamInterface<WaveRow> {
public:
    template <class T, class... Args>
    T* Component(Args&&... args) {
        return engine::Node::Create("Service")->AddComponent<T>(std::forward<Args>(args)...);
    }
    // Takes ownership and hands back a plain pointer that stays valid until the fixture is
    // destroyed.
    template <class T>
    T* Keep(std::unique_ptr<T> object) {
        T* raw = object.get();
        // A shared_ptr<void> made from a unique_ptr<T> keeps the deleter for T, so one list can
        // own unrelated types and still destroy each correctly.
        owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }
    // Points the time service at a local server with a scripted reply; an empty reply makes the
    // server silent. The port and the 30 ms timeout are overridden before the service is built,
    // and the overrides are kept in the fixture so that they outlast this function.
    IPlugin* TimeWithServer(std::vector<uint8_t> reply) {
        server = std::make_unique<SntpTestServer>();
        server->SetReply(std::move(reply));
        overrides.push_back(std::make_unique<AppConfig::ScopedOverride>("ntpPort", server->Port()));
        overrides.push_back(std::make_unique<AppConfig::ScopedOverride>("ntpTimeoutMs", 30));
        return Keep(std::make_unique<GlobalDateTime>(owner));
    }

    Owner* owner = engine::Node::Create("InitController")->AddComponent<Owner>();
    // Declared before `owned` because members are destroyed in reverse order: a store manager kept
    // there holds a pointer to this host and must go first.
    NoHost iapHost;
    std::vector<std::shared_ptr<void>> owned;
    std::unique_ptr<SntpTestServer> server;
    std::vector<std::unique_ptr<AppConfig::ScopedOverride>> overrides;
};

// Runs a wave of one service, so the first report is that service's. The wave must announce its
// end exactly once, whether the service succeeded or not.
TEST_P(ServiceWavesTest, LeavesItsReport) {
    const WaveRow& row = GetParam();
    IPlugin* service = row.make(*this);
    PluginInitializer wave(owner, {service});
    int raised = 0;
    auto sub = wave.OnPluginsInitialized.Add([&] { ++raised; });
    wave.InitializePlugins();
    // Stops at the announcement or after 800 frames, so a wave that never ends fails the assertion
    // below instead of hanging. The timeout rows need their limit to fall within these frames.
    for (int i = 0; i < 800 && raised == 0; ++i) Frames(1);
    ASSERT_EQ(raised, 1);
    const auto& report = wave.Reports().at(0);
    EXPECT_EQ(report.Name(), row.expectedName);
    EXPECT_EQ(report.Success(), row.success);
    EXPECT_EQ(report.ErrorMessage().value_or(""), row.error);
}

// Fits managers whose constructor takes just the service. The script is captured by value because
// the lambda runs long after this function has returned.
template <class T, class Fake>
std::function<IPlugin*(ServiceWavesTest&)> ComponentOver(ServiceScript script) {
    return [script](ServiceWavesTest& t) -> IPlugin* { return t.Component<T>(std::make_unique<Fake>(script)); };
}

// The store manager is not put on a node, so it goes through Keep, and it borrows the fixture's
// host.
std::function<IPlugin*(ServiceWavesTest&)> Store(ServiceScript script) {
    return [script](ServiceWavesTest& t) -> IPlugin* {
        return t.Keep(std::make_unique<IAPManager>(&t.iapHost, false, std::make_unique<FakeStoreService>(script)));
    };
}

// Needs its own factory because the manager takes a second service. The script drives the
// analytics service only; the remote configuration is the local one in every row.
std::function<IPlugin*(ServiceWavesTest&)> Analytics(ServiceScript script) {
    return [script](ServiceWavesTest& t) -> IPlugin* {
        return t.Component<FirebaseManager>(std::make_unique<FakeAnalyticsService>(script),
                                            std::make_unique<LocalRemoteConfigService>());
    };
}

std::function<IPlugin*(ServiceWavesTest&)> Attribution(ServiceScript script) {
    return [script](ServiceWavesTest& t) -> IPlugin* {
        return t.Component<TenjinManager>(std::make_unique<FakeAttributionService>(script));
    };
}

// Shared scripts, copied into the factory of each row that uses them, so no row can disturb
// another.
const auto kReady = ServiceScript::ReadyAfter(3);
const auto kNever = ServiceScript::NeverReady();
const auto kFailing = ServiceScript::Failing(2);
const auto kThrows = ServiceScript::ThrowAtStart();

// The same script can end differently by service. A failing store or ad network is reported as
// "Timeout", while failing analytics still counts as success. A throw at the start gives "service
// failed to start", except for Tenjin, where it ends as a timeout. A silent time server still
// leaves a successful report. Row names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Services, ServiceWavesTest,
    ::testing::Values(
        WaveRow{"InAppReady", Store(kReady), "InApp", true, ""},
        WaveRow{"InAppNeverReady", Store(kNever), "InApp", false, "Timeout"},
        WaveRow{"InAppFailing", Store(kFailing), "InApp", false, "Timeout"},
        WaveRow{"InAppThrows", Store(kThrows), "InApp", false, "service failed to start"},
        WaveRow{"FirebaseReady", Analytics(kReady), "Firebase", true, ""},
        WaveRow{"FirebaseFailingStillReports", Analytics(kFailing), "Firebase", true, ""},
        WaveRow{"FirebaseNeverAnswers", Analytics(kNever), "Firebase", false, "Timeout"},
        WaveRow{"FirebaseThrows", Analytics(kThrows), "Firebase", false, "service failed to start"},
        WaveRow{"AdsReady", ComponentOver<PluginUtils::AdsManager, FakeAdNetworkService>(kReady), "AdMob", true, ""},
        WaveRow{"AdsFailing", ComponentOver<PluginUtils::AdsManager, FakeAdNetworkService>(kFailing), "AdMob", false,
                "Timeout"},
        WaveRow{"AdsThrows", ComponentOver<PluginUtils::AdsManager, FakeAdNetworkService>(kThrows), "AdMob", false,
                "service failed to start"},
        WaveRow{"FacebookReady", ComponentOver<FacebookManager, FakeSocialNetworkService>(kReady), "Facebook", true,
                ""},
        WaveRow{"FacebookNeverReady", ComponentOver<FacebookManager, FakeSocialNetworkService>(kNever), "Facebook",
                false, "Timeout"},
        WaveRow{"FacebookThrows", ComponentOver<FacebookManager, FakeSocialNetworkService>(kThrows), "Facebook", false,
                "service failed to start"},
        WaveRow{"TenjinReady", Attribution(ServiceScript::ReadyAfter(0)), "Tenjin", true, ""},
        WaveRow{"TenjinWithoutInstance", Attribution(kNever), "Tenjin", false, "Timeout"},
        WaveRow{"TenjinThrowsButIsCaught", Attribution(kThrows), "Tenjin", false, "Timeout"},
        WaveRow{"Notifications",
                [](ServiceWavesTest& t) -> IPlugin* {
                    // The adapter takes its service through a static call, not through the
                    // manager's constructor, so the fake is put in place before the manager is
                    // built.
                    PluginUtils::AndroidNotificationsAdapter::SetService(std::make_shared<FakeNotificationService>());
                    return t.Keep(std::make_unique<NotificationManager>());
                },
                "Notifications", true, ""},
        WaveRow{"TimeFromALoopbackServer",
                [](ServiceWavesTest& t) { return t.TimeWithServer(SntpTestServer::Good(3913056000u)); }, "Time", true,
                ""},
        WaveRow{"TimeFromASilentServer", [](ServiceWavesTest& t) { return t.TimeWithServer({}); }, "Time", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
