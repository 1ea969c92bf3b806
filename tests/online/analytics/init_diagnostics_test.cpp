// The launch log: its console lines, and when its entries are sent, dropped or kept.
#include "online/analytics/init_diagnostics.h"

#include <gtest/gtest.h>

#include <thread>

#include "data/util/session_query.h"
#include "online/analytics/firebase_manager.h"
#include "platform/services/remote_config_service.h"
#include "support/fake_services.h"
#include "support/startup_fixture.h"

namespace {

// Checks how launch-log entries are printed and what becomes of them afterwards. LogStage writes a
// console line and queues the entry. The queue moves on when two things are known: analytics is
// ready, and the session query says whether this is the first session. A first session sends the
// entries in order, a later one drops them, and without an answer or with failed analytics they
// stay. The fixture builds the manager on a fake service, whose recorded events are compared with
// what is left in the queue.
struct LineCase {
    const char* name;
    InitDiagnostics::Entry entry;
    const char* expected;
};

TEST(InitDiagnosticsLineTest, PrintsEveryFieldOrADash) {
    // The braces of an entry give stage, status, details, plugin, duration and timestamp, while
    // the line prints plugin and duration before details and leaves the timestamp out. A missing
    // text becomes a dash but an empty one stays empty. A negative duration becomes a dash, while
    // 0 is a real value and prints as 0.00.
    const LineCase cases[] = {
        {"nothing",
         {"init_flow", "start_entered", std::nullopt, std::nullopt, -1, 0},
         "[InitDiagnostics] init_flow::start_entered plugin=- duration=- details=-"},
        {"half",
         {"plugins_init_plugin", "ready", std::nullopt, "Time", 0.5f, 0},
         "[InitDiagnostics] plugins_init_plugin::ready plugin=Time duration=0.50 details=-"},
        {"zero",
         {"plugins_init", "completed_ok", "total=0", std::nullopt, 0.0f, 0},
         "[InitDiagnostics] plugins_init::completed_ok plugin=- duration=0.00 details=total=0"},
        {"rounded", {"s", "t", "x", "P", 12.345f, 0}, "[InitDiagnostics] s::t plugin=P duration=12.35 details=x"},
        {"empty texts stay empty", {"s", "t", "", "", -0.01f, 0}, "[InitDiagnostics] s::t plugin= duration=- details="},
    };
    for (const LineCase& c : cases) EXPECT_EQ(InitDiagnostics::FormatLine(c.entry), c.expected) << c.name;
}

class InitDiagnosticsTest : public StartupTest {
protected:
    // Creates the manager but does not start it, so a test can log entries first. The returned
    // pointer is taken before the service moves into the manager, which owns it.
    FakeAnalyticsService* AddFirebase(ServiceScript script, bool workerThread = false) {
        auto analytics = std::make_unique<FakeAnalyticsService>(script, workerThread);
        FakeAnalyticsService* fake = analytics.get();
        firebase =
            engine::Node::Create("Firebase")
                ->AddComponent<FirebaseManager>(std::move(analytics), std::make_unique<LocalRemoteConfigService>());
        return fake;
    }
    // Lists the status of each sent launch-log event in sending order. Status is the second
    // parameter, after the stage; at() throws if an event has fewer.
    static std::vector<std::string> SentStatuses(const FakeAnalyticsService& analytics) {
        std::vector<std::string> out;
        for (const RecordedEvent& e : analytics.Named("InitDiagnostics")) {
            out.push_back(std::get<std::string>(e.parameters.at(1).value));
        }
        return out;
    }

    FirebaseManager* firebase = nullptr;
};

TEST_F(InitDiagnosticsTest, RecordingPrintsTheLineAndKeepsTheEntryWithItsRealTime) {
    // Moves the clock on, so that an entry stamped with the start time instead of the current one
    // would fail below.
    Frames(30);
    InitDiagnostics::LogStage("init_flow", "plugins_list_retrieved", "core=3;aux=4;total=7");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[InitDiagnostics] init_flow::plugins_list_retrieved plugin=- duration=- "
                             "details=core=3;aux=4;total=7"));
    auto entries = InitDiagnostics::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_FLOAT_EQ(entries[0].Timestamp, static_cast<float>(kClockStart + 30 * kFrame));
    // No duration was passed, and -1 marks that.
    EXPECT_EQ(entries[0].DurationSeconds, -1);
}

TEST_F(InitDiagnosticsTest, FirstSessionSendsEveryKeptEntryInOrderOnceAnalyticsIsReady) {
    // The answer "first session" is in place before analytics becomes ready, so readiness alone
    // sets off the sending.
    SessionQuery::Set([] { return std::optional<bool>(true); });
    FakeAnalyticsService* analytics = AddFirebase(ServiceScript::ReadyAfter(1));
    InitDiagnostics::LogStage("init_flow", "start_entered");
    // The empty details are given on purpose: they go out as "none", just like missing ones.
    InitDiagnostics::LogStage("plugins_init_plugin", "ready", "", "Time", 0.25f);
    firebase->InitializePlugin();
    EXPECT_TRUE(analytics->events.empty());

    Frames(2);
    ASSERT_EQ(firebase->Status(), FirebaseManager::STATUS::INITIALIZED);
    // The two entries logged above come first, then the four the manager's own start-up adds.
    EXPECT_EQ(SentStatuses(*analytics),
              (std::vector<std::string>{"start_entered", "ready", "dependencies_check_start", "dependencies_resolved",
                                        "dependencies_ok", "status_initialized"}));
    const RecordedEvent first = analytics->Named("InitDiagnostics").front();
    std::vector<std::string> names;
    for (const AnalyticsParameter& p : first.parameters) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"stage", "status", "plugin", "duration", "details", "time_since_launch"}));
    EXPECT_EQ(std::get<std::string>(first.parameters[2].value), "");
    EXPECT_EQ(std::get<double>(first.parameters[3].value), -1.0);
    EXPECT_EQ(std::get<std::string>(first.parameters[4].value), "none");
    // The entry keeps its time as a float, so the expected value gets the same rounding before it
    // is compared as a double.
    EXPECT_DOUBLE_EQ(std::get<double>(first.parameters[5].value), static_cast<float>(kClockStart));
    const RecordedEvent second = analytics->Named("InitDiagnostics")[1];
    EXPECT_EQ(std::get<std::string>(second.parameters[2].value), "Time");
    EXPECT_EQ(std::get<std::string>(second.parameters[4].value), "none");
    EXPECT_TRUE(InitDiagnostics::Entries().empty());

    // From now on each entry goes out as it is recorded.
    InitDiagnostics::LogStage("ftue", "play_button_click", "first_session");
    // The queue is empty by now, so the new entry is sent within the LogStage call, without a
    // frame in between.
    EXPECT_EQ(SentStatuses(*analytics).back(), "play_button_click");
    EXPECT_TRUE(InitDiagnostics::Entries().empty());
}

TEST_F(InitDiagnosticsTest, LaterSessionDropsTheEntriesUnsent) {
    // With a known later session the entries are removed without being sent, so the queue does not
    // grow for nothing.
    SessionQuery::Set([] { return std::optional<bool>(false); });
    FakeAnalyticsService* analytics = AddFirebase(ServiceScript::ReadyAfter(1));
    InitDiagnostics::LogStage("init_flow", "start_entered");
    firebase->InitializePlugin();
    Frames(2);
    EXPECT_TRUE(analytics->Named("InitDiagnostics").empty());
    EXPECT_TRUE(InitDiagnostics::Entries().empty());
}

TEST_F(InitDiagnosticsTest, EntriesWaitForTheRootControllerAndForWorkingAnalytics) {
    FakeAnalyticsService* analytics = AddFirebase(ServiceScript::ReadyAfter(1));
    InitDiagnostics::LogStage("init_flow", "start_entered");
    firebase->InitializePlugin();
    Frames(2);
    EXPECT_TRUE(InitDiagnostics::FirebaseReady());
    // One entry logged here and four from the manager's start-up.
    EXPECT_EQ(InitDiagnostics::Entries().size(), 5u) << "no root controller yet";

    SessionQuery::Set([] { return std::optional<bool>(true); });
    // Recording an entry also tries the queue again: with the session now known, the five waiting
    // entries and this one go out together, six in all.
    InitDiagnostics::LogStage("init_flow", "ui_ready", "ok");
    EXPECT_EQ(analytics->Named("InitDiagnostics").size(), 6u);
}

TEST_F(InitDiagnosticsTest, FailedAnalyticsKeepsEverything) {
    SessionQuery::Set([] { return std::optional<bool>(true); });
    FakeAnalyticsService* analytics = AddFirebase(ServiceScript::Failing(1));
    firebase->InitializePlugin();
    Frames(2);
    EXPECT_EQ(firebase->Status(), FirebaseManager::STATUS::ERROR);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
    // Announcing readiness by hand must not get round the failed status: nothing is sent and the
    // queue keeps its entries.
    InitDiagnostics::OnFirebaseReady();
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(InitDiagnostics::Entries().back().Status, "dependencies_failed");
}

TEST_F(InitDiagnosticsTest, AWorkerThreadAnswerTouchesNothingBeforeTheMainThreadRuns) {
    SessionQuery::Set([] { return std::optional<bool>(true); });
    FakeAnalyticsService* analytics = AddFirebase(ServiceScript::ReadyAfter(0), true);
    firebase->InitializePlugin();
    // Waiting for the worker makes sure its answer is there. The unchanged status below then shows
    // that the answer waits for the main thread, not that it is late.
    analytics->JoinWorker();
    EXPECT_EQ(firebase->Status(), FirebaseManager::STATUS::UNCHECKED);
    EXPECT_FALSE(InitDiagnostics::FirebaseReady());
    EXPECT_TRUE(analytics->events.empty());

    // One frame is enough to take the answer over and send the four start-up entries.
    Frames(1);
    EXPECT_EQ(firebase->Status(), FirebaseManager::STATUS::INITIALIZED);
    EXPECT_EQ(SentStatuses(*analytics).size(), 4u);
}

TEST_F(InitDiagnosticsTest, ReadinessAnnouncedFromAnotherThreadLosesNoEntry) {
    // Announces readiness again and again while the main thread records, so both work on the queue
    // at once. No session answer is set, so nothing may be sent or dropped and all 1000 entries
    // must remain.
    std::thread announcer([] {
        for (int i = 0; i < 200; ++i) InitDiagnostics::OnFirebaseReady();
    });
    for (int i = 0; i < 1000; ++i) InitDiagnostics::LogStage("stress", std::to_string(i));
    // Joined before the queue is read, so the count is final; a thread destroyed while still
    // joinable would end the program.
    announcer.join();
    auto entries = InitDiagnostics::Entries();
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries.back().Status, "999");
}

TEST_F(InitDiagnosticsTest, DetailsNeverCarryAddressesOrTokens) {
    InitDiagnostics::LogStage(
        "init_flow", "local_load_failed",
        "login of chef.player@example.com with eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0 failed");
    // The stored entry itself is already cleaned, so what is sent later carries the cleaned text
    // too.
    std::string details = *InitDiagnostics::Entries().back().Details;
    EXPECT_EQ(details, "login of [redacted] with [redacted] failed");
    // The console line is checked separately, since it is written at once and does not wait for
    // sending.
    EXPECT_FALSE(log.Contains("example.com"));
}

TEST_F(InitDiagnosticsTest, TheInstallationTokenIsNeverWritten) {
    AddFirebase(ServiceScript::ReadyAfter(1));
    firebase->InitializePlugin();
    Frames(2);
    // Searches the output of a complete start-up, so lines written on the way to readiness are
    // covered too.
    EXPECT_FALSE(log.Contains("installation-token-secret"));
}

}  // namespace
