// Start-up waves, frame by frame: one service per frame, the 12 s wait on game time, the reports and the
// launch-log lines they leave.
#include "online/analytics/plugin_initializer.h"

#include <gtest/gtest.h>

#include <memory>

#include "online/analytics/init_diagnostics.h"
#include "support/fake_plugin.h"
#include "support/startup_fixture.h"

namespace {

// Steps start-up waves frame by frame with fake services whose readiness, exceptions and start
// time are scripted. Add builds the list, Run starts the wave and counts frames until its end is
// announced, and Statuses and Last read the launch log it leaves. With an active owner a wave
// starts one service per frame and then waits up to 12 s of game time. Without an owner, or with
// an inactive one, it ends inside InitializePlugins.
class Owner : public engine::Component {};

// A service without an analytics name: reported under its class name.
class NamelessPlugin : public FakePlugin {
public:
    NamelessPlugin() : FakePlugin("") {}
};

class PluginInitializerTest : public StartupTest {
protected:
    PluginInitializerTest() { owner = engine::Node::Create("InitController")->AddComponent<Owner>(); }

    // By default the service is ready at once; a number delays it by that many frames and nullopt
    // means it never reports. The returned pointer stays good while the list grows, because the
    // vector holds pointers and not the services.
    FakePlugin* Add(std::string name, std::optional<int> readyAfterFrames = 0) {
        plugins.push_back(std::make_unique<FakePlugin>(std::move(name), readyAfterFrames));
        // Lets a scripted slow start move the fixture's real clock without really waiting.
        plugins.back()->spendRealTime = [this](double s) { SpendRealSeconds(s); };
        return plugins.back().get();
    }
    std::vector<IPlugin*> List() const {
        std::vector<IPlugin*> list;
        for (auto& p : plugins) list.push_back(p.get());
        return list;
    }
    // Starts the wave and steps frames until it ends; the number of frames it took.
    int Run(PluginInitializer& wave, int limit = 5000) {
        // Subscribed before the start, because a wave can end inside InitializePlugins; the loop
        // is then skipped and the result is 0 frames. A second Run needs raised set back to 0
        // first.
        subscription = wave.OnPluginsInitialized.Add([this] { ++raised; });
        wave.InitializePlugins();
        int frames = 0;
        // The limit ends the loop for a wave that never announces its end, so the test fails
        // instead of hanging.
        while (raised == 0 && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Gives the stage's entries in order as "status/plugin", or just the status if no plugin is
    // named.
    static std::vector<std::string> Statuses(std::string_view stage) {
        std::vector<std::string> out;
        for (const auto& e : InitDiagnostics::Entries()) {
            if (e.Stage == stage) out.push_back(e.Status + (e.Plugin ? "/" + *e.Plugin : ""));
        }
        return out;
    }
    // Finds the stage's latest entry, or null if there is none. The static copy outlives the list
    // it came from, but the next call that finds an entry overwrites it.
    static const InitDiagnostics::Entry* Last(std::string_view stage) {
        static InitDiagnostics::Entry found;
        bool any = false;
        for (const auto& e : InitDiagnostics::Entries()) {
            if (e.Stage == stage) {
                found = e;
                any = true;
            }
        }
        return any ? &found : nullptr;
    }

    Owner* owner = nullptr;
    std::vector<std::unique_ptr<FakePlugin>> plugins;
    engine::Subscription subscription;
    int raised = 0;
};

TEST_F(PluginInitializerTest, AnEmptyListEndsRightAwayWithAllCountsZero) {
    PluginInitializer wave(owner, {});
    EXPECT_EQ(Run(wave), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(wave.CompletedAt().has_value());
    EXPECT_FALSE(wave.TimedOut());
    ASSERT_NE(Last("plugins_init"), nullptr);
    EXPECT_EQ(Last("plugins_init")->Status, "completed_ok");
    EXPECT_EQ(*Last("plugins_init")->Details, "total=0;success=0;fail=0;pending=0");
}

TEST_F(PluginInitializerTest, StartsOneServicePerFrameAndEndsWhenAllAreReady) {
    FakePlugin* a = Add("InApp");
    FakePlugin* b = Add("Time");
    FakePlugin* c = Add("Firebase", 4);
    PluginInitializer wave(owner, List());
    // The first service starts inside this call, and each following frame starts one more.
    wave.InitializePlugins();
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(b->starts, 0);
    Frames(1);
    EXPECT_EQ(b->starts, 1);
    EXPECT_EQ(c->starts, 0);
    Frames(1);
    EXPECT_EQ(c->starts, 1);
    subscription = wave.OnPluginsInitialized.Add([this] { ++raised; });
    // The third service started on frame 2 and needs four frames. These three lead to frame 5, and
    // the one after them to frame 6, where the wave ends.
    Frames(3);
    EXPECT_EQ(raised, 0) << "the last service needs four frames";
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Last("plugins_init")->Status, "completed_ok");
    EXPECT_EQ(*Last("plugins_init")->Details, "total=3;success=3;fail=0;pending=0");
    // The service's own time counts from its start, 4 frames; the wave's counts from the first
    // service, 6 frames.
    EXPECT_NEAR(wave.Reports()[2].DurationSeconds(), 4 * kFrame, 1e-4);
    EXPECT_NEAR(Last("plugins_init")->DurationSeconds, 6 * kFrame, 1e-4);
    // Far beyond the 720 frames of the time-out, which must not end a finished wave again.
    Frames(2000);
    EXPECT_EQ(raised, 1);
}

struct WaveCase {
    const char* name;
    float timeScale;
    int expectedFrames;  // after InitializePlugins
    bool timedOut;
    const char* overall;
    const char* summary;
    // One text per service in list order, compared by index with the wave's reports.
    std::vector<std::string> reportErrors;  // "" for success
};

class WaveTimeoutTest : public PluginInitializerTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTimeoutTest, ServicesThatNeverReportEndTheWaveOnTheFrameThe12SecondsOfGameTimeAreUp) {
    const WaveCase& c = GetParam();
    // The wait runs on game time. After three start frames, 12 s take 720 frames at full speed; at
    // half speed each frame counts half, so they take 1440.
    engine::Time::SetTimeScale(c.timeScale);
    Add("InApp");
    Add("Time", std::nullopt);
    Add("Firebase");
    PluginInitializer wave(owner, List());
    EXPECT_EQ(Run(wave), c.expectedFrames);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(wave.TimedOut(), c.timedOut);
    EXPECT_EQ(Last("plugins_init")->Status, c.overall);
    EXPECT_EQ(*Last("plugins_init")->Details, c.summary);
    // Stops the test on a size mismatch, as the loop below uses one index for both lists.
    ASSERT_EQ(wave.Reports().size(), c.reportErrors.size());
    for (size_t i = 0; i < c.reportErrors.size(); ++i) {
        EXPECT_EQ(wave.Reports()[i].ErrorMessage().value_or(""), c.reportErrors[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Waves, WaveTimeoutTest,
    ::testing::Values(
        WaveCase{
            "FullSpeed", 1.0f, 3 + 720, true, "timeout", "total=3;success=2;fail=1;pending=0", {"", "Timeout", ""}},
        WaveCase{
            "HalfSpeed", 0.5f, 3 + 1440, true, "timeout", "total=3;success=2;fail=1;pending=0", {"", "Timeout", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginInitializerTest, TimeoutLogsTheForcedFailureThenItsOutcome) {
    Add("InApp");
    Add("Time", std::nullopt);
    PluginInitializer wave(owner, List());
    Run(wave);
    // The ready service has its two lines before those of the silent one, which is first marked as
    // timed out and then logged as failed.
    EXPECT_EQ(Statuses("plugins_init_plugin"),
              (std::vector<std::string>{"start/InApp", "start/Time", "ready/InApp", "ready/InApp", "timeout/Time",
                                        "failed/Time"}));
    EXPECT_EQ(*Last("plugins_init_plugin")->Details, "Timeout");
}

TEST_F(PluginInitializerTest, AStartThatThrowsStaysFailedEvenWhenTheServiceBecomesReady) {
    Add("InApp");
    // The service would report ready after a frame, which must not wipe out the failure from its
    // start.
    FakePlugin* broken = Add("Time", 1);
    broken->throwAtStart = true;
    PluginInitializer wave(owner, List());
    // Two start frames and no 12 s wait: the failed start does not hold the wave up.
    EXPECT_EQ(Run(wave), 2);
    EXPECT_FALSE(wave.TimedOut());
    EXPECT_TRUE(wave.HasFailures());
    EXPECT_EQ(wave.Reports()[1].ErrorMessage().value_or(""), "start exploded");
    EXPECT_EQ(Last("plugins_init")->Status, "completed_with_issues");
    auto statuses = Statuses("plugins_init_plugin");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "initialize_exception/Time"), statuses.end());
}

TEST_F(PluginInitializerTest, MissingAndUnanswerableServicesFailAndTheWaveRunsToItsTimeout) {
    FakePlugin* asking = Add("Firebase");
    asking->throwOnReadiness = true;
    std::vector<IPlugin*> list = {nullptr, asking};
    PluginInitializer wave(owner, list);
    // Neither the null entry nor the service whose readiness call throws ever counts as ready, so
    // after two start frames the wave waits the full 720.
    EXPECT_EQ(Run(wave), 2 + 720);
    EXPECT_EQ(wave.Reports()[0].Name(), "Plugin_0");
    EXPECT_EQ(wave.Reports()[0].ErrorMessage().value_or(""), "Plugin reference is null");
    EXPECT_EQ(wave.Reports()[1].ErrorMessage().value_or(""), "readiness exploded");
    // At the end both count as failed, with their own messages rather than "Timeout", and none as
    // pending.
    EXPECT_EQ(*Last("plugins_init")->Details, "total=2;success=0;fail=2;pending=0");
    auto statuses = Statuses("plugins_init_plugin");
    EXPECT_EQ(statuses.front(), "missing_reference/Plugin_0");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "is_initialized_exception/Firebase"), statuses.end());
}

TEST_F(PluginInitializerTest, AStartCallOverAQuarterSecondIsFlaggedWithItsDuration) {
    // The limit is a quarter of a second: 0.3 s is flagged and 0.2 s is not.
    Add("InApp")->startSeconds = 0.3;
    Add("Time")->startSeconds = 0.2;
    PluginInitializer wave(owner, List());
    Run(wave);
    auto statuses = Statuses("plugins_init_plugin");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "initialize_slow_frame/InApp"), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "initialize_slow_frame/Time"), 0);
    for (const auto& e : InitDiagnostics::Entries()) {
        if (e.Status == "initialize_slow_frame") {
            EXPECT_NEAR(e.DurationSeconds, 0.3f, 1e-3f);
        }
    }
}

TEST_F(PluginInitializerTest, WithoutAnOwnerEverythingStartsAtOnceAndPendingServicesStayPending) {
    Add("InApp");
    Add("Time", std::nullopt);
    PluginInitializer wave(nullptr, List());
    // Both services start within the call, and as there is no owner to wait on, the wave ends
    // without a frame. The silent service is therefore pending and not timed out.
    EXPECT_EQ(Run(wave), 0);
    EXPECT_EQ(plugins[1]->starts, 1);
    EXPECT_FALSE(wave.TimedOut());
    EXPECT_EQ(Last("plugins_init")->Status, "completed_with_pending");
    EXPECT_EQ(*Last("plugins_init")->Details, "total=2;success=1;fail=0;pending=1");
    auto statuses = Statuses("plugins_init_plugin");
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "pending/Time"), 2);
    // The stage's second entry says why this wave did not wait.
    EXPECT_EQ(Statuses("plugins_init")[1], "no_init_controller");
}

TEST_F(PluginInitializerTest, AnInactiveOwnerFailsTheWaveOnce) {
    Add("InApp");
    // Done before the wave is made: an inactive node cannot run the waiting, so the wave has to
    // end itself at once.
    owner->GetNode()->SetActive(false);
    PluginInitializer wave(owner, List());
    EXPECT_EQ(Run(wave), 0);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Statuses("plugins_init")[1], "coroutine_start_failed");
    // Longer than the time-out, so a wait still running would raise the event a second time.
    Frames(800);
    EXPECT_EQ(raised, 1);
}

TEST_F(PluginInitializerTest, NamesComeFromTheServiceItsClassOrItsPlace) {
    NamelessPlugin nameless;
    FakePlugin throwing("ignored");
    throwing.throwOnName = true;
    FakePlugin named("Tenjin");
    // The service's own name comes first. An empty name or one that throws gives way to the class
    // name, and a null service is named after its place, so index 3 becomes "Plugin_3".
    EXPECT_EQ(PluginInitializer::ResolveName(&named, 0), "Tenjin");
    EXPECT_EQ(PluginInitializer::ResolveName(&nameless, 1), "NamelessPlugin");
    EXPECT_EQ(PluginInitializer::ResolveName(&throwing, 2), "FakePlugin");
    EXPECT_EQ(PluginInitializer::ResolveName(nullptr, 3), "Plugin_3");
}

TEST_F(PluginInitializerTest, RunningAgainClearsTheReportsAndStartsANewWave) {
    Add("InApp");
    PluginInitializer wave(owner, List());
    Run(wave);
    // Run stops as soon as raised is not 0; with the old count it would return 0 frames without
    // watching the new wave.
    raised = 0;
    EXPECT_EQ(Run(wave), 1);
    EXPECT_EQ(raised, 1);
    // One report and not two: the first wave's report is gone, while the service itself has been
    // started a second time.
    EXPECT_EQ(wave.Reports().size(), 1u);
    EXPECT_EQ(plugins[0]->starts, 2);
}

}  // namespace
