// The game clock: device time until the first answer, then the server's time plus the real time since; bad
// replies and silence fall back to the device clock instead of a clock set to 1900.
#include "core/global_date_time.h"

#include <gtest/gtest.h>

#include "core/localization.h"
#include "platform/device/app_config.h"
#include "platform/device/device_clock.h"
#include "support/sntp_test_server.h"
#include "support/startup_fixture.h"

namespace {

constexpr uint32_t kServerSeconds = 3913056000u;  // 2024-01-01 00:00:00 UTC

// Gives the clock a component on a live node to run its query routine on; it needs no behaviour of
// its own.
class Host : public engine::Component {};

class GlobalDateTimeTest : public StartupTest {
protected:
    // The device's time is pinned before a test body creates a clock, because a new clock takes
    // its first base from it.
    GlobalDateTimeTest() : deviceClock("2023-06-15T08:00:00Z") {
        host = engine::Node::Create("GameController")->AddComponent<Host>();
    }
    // Points the clock's settings at a loopback server of this test.
    void UseServer(const std::string& hostName, int port) {
        // Releases the overrides of an earlier call first, so the new ones do not stack on them.
        overrides.clear();
        overrides.push_back(std::make_unique<AppConfig::ScopedOverride>("ntpHost", hostName));
        overrides.push_back(std::make_unique<AppConfig::ScopedOverride>("ntpPort", port));
        // A short limit, because the silent server's case waits it out.
        overrides.push_back(std::make_unique<AppConfig::ScopedOverride>("ntpTimeoutMs", 50));
    }

    ScopedDeviceClock deviceClock;
    Host* host = nullptr;
    std::vector<std::unique_ptr<AppConfig::ScopedOverride>> overrides;
};

TEST_F(GlobalDateTimeTest, BeforeAnyAnswerTheClockIsTheDeviceClockAtCreationPlusRealTime) {
    GlobalDateTime clock(host);
    EXPECT_TRUE(clock.TimeFromNetIsNull());
    EXPECT_FALSE(clock.IsInitialized());
    EXPECT_EQ(clock.GetVersion(), "Buscando");
    DateTime start = clock.GetGlobalDateTime();
    EXPECT_EQ(start, DateTime::ParseIso8601Utc("2023-06-15T08:00:00Z"));
    EXPECT_EQ(start.Kind(), DateTimeKind::Utc);

    Seconds(10);
    // The thirty hours must leave no trace: the clock shows its base plus the ten seconds that
    // really passed.
    DeviceClock::Advance(TimeSpan::FromHours(30));  // the player moves the device's date
    EXPECT_EQ(clock.GetGlobalDateTime(), start.AddSeconds(10));
}

TEST_F(GlobalDateTimeTest, AServerAnswerOneFrameLaterBecomesTheClockAndRunsOnRealTime) {
    SntpTestServer server;
    // The second argument is the fraction in units of 1/2^32 s, so 0x80000000 is half a second and
    // the answer ends in .5.
    server.SetReply(SntpTestServer::Good(kServerSeconds, 0x80000000u));
    UseServer("127.0.0.1", server.Port());
    GlobalDateTime clock(host);
    // This just schedules the query, so the server's request count is still 0 on the next line.
    clock.InitializePlugin();
    EXPECT_EQ(server.Requests(), 0) << "the frame that asked is drawn first";
    EXPECT_FALSE(clock.IsInitialized());

    Frames(1);
    ASSERT_TRUE(clock.IsInitialized());
    EXPECT_TRUE(clock.IsTimeFromInternet());
    EXPECT_EQ(clock.GetVersion(), "De internet");
    // The raw NTP count in seconds since 1900, with its fraction kept.
    EXPECT_DOUBLE_EQ(clock.NtpTimeOnStartup(), kServerSeconds + 0.5);
    DateTime synced = *DateTime::ParseIso8601Utc("2024-01-01T00:00:00.5Z");
    EXPECT_EQ(clock.GetGlobalDateTime(), synced);
    EXPECT_TRUE(log.Contains("GETTIME Conseguido con ipv4"));

    Frames(60);
    DeviceClock::Advance(TimeSpan::FromDays(-3));
    EXPECT_EQ(clock.GetGlobalDateTime(), synced.AddSeconds(1));
}

TEST_F(GlobalDateTimeTest, AnIPv6OnlyServerIsReachedOnTheSecondAttempt) {
    // Nothing listens on IPv4 here, so the first attempt fails and the log line below has to name
    // ipv6.
    SntpTestServer server(SntpFamily::IPv6);
    server.SetReply(SntpTestServer::Good(kServerSeconds));
    UseServer("::1", server.Port());
    GlobalDateTime clock(host);
    clock.InitializePlugin();
    Frames(1);
    EXPECT_TRUE(clock.IsTimeFromInternet());
    EXPECT_TRUE(log.Contains("GETTIME Conseguido con ipv6"));
    EXPECT_EQ(clock.GetGlobalDateTime(), DateTime::ParseIso8601Utc("2024-01-01T00:00:00Z"));
}

struct FallbackCase {
    const char* name;
    std::vector<uint8_t> reply;  // empty: a silent server
    // True sends the query to a port nobody listens on; the reply is then unused.
    bool refused;
};

class GlobalDateTimeFallbackTest : public GlobalDateTimeTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(GlobalDateTimeFallbackTest, FallsBackToTheDeviceClockAndSaysSo) {
    const FallbackCase& c = GetParam();
    SntpTestServer server;
    server.SetReply(c.reply);
    UseServer("127.0.0.1", c.refused ? SntpTestServer::UnusedPort(SntpFamily::IPv4) : server.Port());
    Localization::Parse("Key,English\nGlobalDateTimeReset.NotConnected,Not connected\n");
    GlobalDateTime clock(host);
    // The pinned device clock does not move with the frames. Reading 08:00:00 at the end, and not
    // 08:00:05, shows that the fallback took a new base from the device instead of running on from
    // the clock's creation.
    Seconds(5);
    clock.InitializePlugin();
    Frames(1);
    EXPECT_TRUE(clock.IsInitialized());
    EXPECT_FALSE(clock.IsTimeFromInternet());
    EXPECT_EQ(clock.GetVersion(), "No Internet");
    EXPECT_EQ(clock.GetStateString(), "Not connected");
    EXPECT_TRUE(log.Contains("GETTIME Conseguido por movil"));
    EXPECT_EQ(clock.GetGlobalDateTime(), DateTime::ParseIso8601Utc("2023-06-15T08:00:00Z"));
}

// A full reply has 48 bytes; the truncated one stops at 40. Leap indicator 3 means an
// unsynchronised server and stratum 0 a kiss of death, so both are refused although they carry a
// plausible time. A zero transmit time would otherwise be read as the year 1900.
INSTANTIATE_TEST_SUITE_P(
    Replies, GlobalDateTimeFallbackTest,
    ::testing::Values(FallbackCase{"AllZeroReply", std::vector<uint8_t>(48, 0), false},
                      FallbackCase{"NoTransmitTime", SntpTestServer::Good(0, 0), false},
                      FallbackCase{"Unsynchronised", SntpTestServer::Reply(3, 4, 4, 2, kServerSeconds, 0), false},
                      FallbackCase{"KissOfDeath", SntpTestServer::Reply(0, 4, 4, 0, kServerSeconds, 0), false},
                      FallbackCase{"Truncated", SntpTestServer::Reply(0, 4, 4, 2, kServerSeconds, 0, 40), false},
                      FallbackCase{"Silent", {}, false}, FallbackCase{"Refused", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalDateTimeTest, AskingAgainRebasesTheClockOnTheNewAnswer) {
    SntpTestServer server;
    server.SetReply(SntpTestServer::Good(kServerSeconds));
    UseServer("127.0.0.1", server.Port());
    Localization::Parse("Key,English\nGlobalDateTimeReset.Connected,Connected\n");
    GlobalDateTime clock(host);
    clock.InitializePlugin();
    Frames(1);
    EXPECT_EQ(clock.GetStateString(), "Connected");

    // An hour later than the first answer, so the hour alone tells which base the clock is using.
    server.SetReply(SntpTestServer::Good(kServerSeconds + 3600));
    clock.InitializePlugin();
    EXPECT_EQ(clock.GetGlobalDateTime(), DateTime::ParseIso8601Utc("2024-01-01T00:00:00Z"))
        << "the old base holds until the query's frame";
    Frames(1);
    EXPECT_EQ(clock.GetGlobalDateTime(), DateTime::ParseIso8601Utc("2024-01-01T01:00:00Z"));
}

TEST_F(GlobalDateTimeTest, WithoutARoutineHostTheQueryRunsAtOnce) {
    SntpTestServer server;
    server.SetReply(SntpTestServer::Good(kServerSeconds));
    UseServer("127.0.0.1", server.Port());
    // With no host to run a routine on, the query has finished when InitializePlugin returns, so
    // no frame is run before the check.
    GlobalDateTime clock(nullptr);
    clock.InitializePlugin();
    EXPECT_TRUE(clock.IsTimeFromInternet());
}

TEST_F(GlobalDateTimeTest, AClockDestroyedBeforeItsQueryFrameIsNotTouched) {
    SntpTestServer server;
    server.SetReply(SntpTestServer::Good(kServerSeconds));
    UseServer("127.0.0.1", server.Port());
    auto clock = std::make_unique<GlobalDateTime>(host);
    clock->InitializePlugin();
    // The clock goes while its routine still waits on the host, which lives on. The two frames
    // below give that routine its chance to run.
    clock.reset();
    Frames(2);
    // A routine that reached the dead clock would have asked the server and logged its answer.
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_FALSE(log.Contains("GETTIME"));
    EXPECT_FALSE(log.Contains("no active routine host")) << "the query was left to the routine";
}

}  // namespace
