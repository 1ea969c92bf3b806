// Analytics start-up, remote values before and after readiness, and the report of a start-up wave.
#include "online/analytics/firebase_manager.h"

#include <gtest/gtest.h>

#include "online/analytics/plugin_initializer.h"
#include "platform/device/preferences.h"
#include "support/fake_plugin.h"
#include "support/fake_services.h"
#include "support/startup_fixture.h"

namespace {

// Runs the analytics manager on a fake service that records events and on the local remote-config
// service. Before readiness the manager returns the caller's fallback and sends nothing;
// BecomeReady starts it and steps frames until registered defaults and events work. The wave tests
// first run a PluginInitializer to its end and then hand it to the manager, which turns its
// reports into events.
class FirebaseManagerTest : public StartupTest {
protected:
    FirebaseManagerTest() {
        auto fake = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
        // Taken before the move below hands the service to the manager, which owns it from then
        // on.
        analytics = fake.get();
        firebase = engine::Node::Create("Firebase")
                       ->AddComponent<FirebaseManager>(std::move(fake), std::make_unique<LocalRemoteConfigService>());
        // These two values are what the remote getters return once ready: 48 hours and the small
        // tuning text.
        firebase->SetContentDefaultsSource([] { return FirebaseRemoteConfig::ContentDefaults{48, "{\"rs\":0}"}; });
    }
    // Three frames leave room for a service that answers after one. A failed ASSERT_TRUE ends this
    // helper but not the test that called it.
    void BecomeReady() {
        firebase->InitializePlugin();
        Frames(3);
        ASSERT_TRUE(FirebaseManager::IsReady());
    }

    FakeAnalyticsService* analytics = nullptr;
    FirebaseManager* firebase = nullptr;
};

TEST_F(FirebaseManagerTest, RemoteValuesAreTheCallersFallbackUntilReadyThenTheRegisteredDefaults) {
    EXPECT_EQ(firebase->GetStarterPackHours(72), 72);
    EXPECT_EQ(firebase->GetLevel1Tuning(), "");
    EXPECT_EQ(firebase->GetRemoteDouble("interstitial_min_interval_seconds", 0), 0);
    firebase->LogSimpleEvent("FillHearts");
    EXPECT_TRUE(analytics->events.empty()) << "nothing is sent before readiness";

    BecomeReady();
    // The caller still offers 72, but the registered 48 now wins. The getters below likewise pass
    // a fallback that differs from the registered value, so a fallback cannot pass for it.
    EXPECT_EQ(firebase->GetStarterPackHours(72), 48);
    EXPECT_EQ(firebase->GetLevel1Tuning(), "{\"rs\":0}");
    EXPECT_EQ(firebase->GetRemoteDouble("interstitial_min_interval_seconds", 0), 180.0);
    EXPECT_EQ(firebase->GetRemoteLong("rewarded_min_level_index", -1), 2);
    EXPECT_FALSE(firebase->GetRemoteBool("ftue_autonext_level2", true));
    for (const char* line : {"Fetching data...", "Fetch completed successfully!", "VREL FetchComplete",
                             "Remote data loaded and ready (last fetch time "}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    firebase->LogSimpleEvent("FillHearts");
    EXPECT_EQ(analytics->Named("FillHearts").size(), 1u);
    firebase->InitializePlugin();
    EXPECT_EQ(analytics->checks, 1) << "a second start does nothing";
}

TEST_F(FirebaseManagerTest, TheWaveReportHasOneParameterPerServiceAndOneFailureEventEach) {
    BecomeReady();
    FakePlugin ready("InApp");
    FakePlugin never("Time", std::nullopt);
    // Without an owner the wave ends inside InitializePlugins, so no frames are needed and "Time"
    // is left pending, not failed.
    PluginInitializer wave(nullptr, {&ready, &never, nullptr});
    wave.InitializePlugins();
    firebase->LogPluginsInitialized(&wave);
    // The second report shows what changes after the first: the event's name loses its "First".
    firebase->LogPluginsInitialized(&wave);

    auto first = analytics->Named("FirstInitializePlugins");
    ASSERT_EQ(first.size(), 1u);
    std::vector<std::string> names;
    std::vector<int64_t> values;
    // One number per service in list order: 1 for a success, 0 for a pending or failed one. The
    // null entry is named after its index, 2.
    for (const AnalyticsParameter& p : first[0].parameters) {
        names.push_back(p.name);
        values.push_back(std::get<int64_t>(p.value));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"InApp", "Time", "Plugin_2"}));
    EXPECT_EQ(values, (std::vector<int64_t>{1, 0, 0}));
    EXPECT_EQ(analytics->Named("InitializePlugins").size(), 1u) << "only the installation's first report is First";
    EXPECT_EQ(Preferences::GetInt("FirstInitializePlugins"), 1);

    auto failures = analytics->Named("InitPluginFailure");
    // Two reports of one failed service make two events; the pending "Time" adds none.
    ASSERT_EQ(failures.size(), 2u) << "one per failed report, each time";
    EXPECT_EQ(std::get<std::string>(failures[0].parameters[0].value), "Plugin_2");
    EXPECT_EQ(std::get<std::string>(failures[0].parameters[1].value), "Plugin reference is null");
    EXPECT_TRUE(analytics->Named("InitPluginsTimeout").empty());
}

TEST_F(FirebaseManagerTest, ATimedOutWaveIsReportedAsSuch) {
    BecomeReady();
    // A bare component is enough as owner; with one the wave waits frame by frame and can time
    // out.
    class Owner : public engine::Component {};
    auto* owner = engine::Node::Create("InitController")->AddComponent<Owner>();
    FakePlugin never("Tenjin", std::nullopt);
    PluginInitializer wave(owner, {&never});
    wave.InitializePlugins();
    // One start frame and 12 s at 60 frames a second make 721 frames, so 800 go past the time-out.
    Frames(800);
    ASSERT_TRUE(wave.TimedOut());
    firebase->LogPluginsInitialized(&wave);
    EXPECT_EQ(analytics->Named("InitPluginsTimeout").size(), 1u);
    auto failure = analytics->Named("InitPluginFailure");
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_EQ(std::get<std::string>(failure[0].parameters[1].value), "Timeout");
}

}  // namespace
