// The time request against servers of the test's own on 127.0.0.1 and ::1: what a good reply gives, which
// replies are refused, and how silence, a refused port and an unresolvable host fail.
#include "platform/services/sntp_client.h"

#include <gtest/gtest.h>

#include "platform/device/app_config.h"
#include "support/sntp_test_server.h"

namespace {

constexpr uint32_t kSeconds2024 = 3913056000u;  // 2024-01-01 00:00:00 UTC

struct ReplyCase {
    const char* name;
    std::vector<uint8_t> reply;
    bool ok;
    double seconds;
};

class SntpReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SntpReplyTest, ThroughALoopbackServer) {
    const ReplyCase& c = GetParam();
    SntpTestServer server;
    server.SetReply(c.reply);
    SntpSettings settings{"127.0.0.1", server.Port(), 500};
    SntpResult r = SntpClient::Query(settings, SntpFamily::IPv4);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(r.secondsSince1900, c.seconds);
    } else {
        EXPECT_FALSE(r.error.empty());
    }
    auto request = SntpClient::Request();
    EXPECT_EQ(server.LastRequest(), std::vector<uint8_t>(request.begin(), request.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SntpReplyTest,
    ::testing::Values(
        ReplyCase{"HalfSecondFraction", SntpTestServer::Good(kSeconds2024, 0x80000000u), true, kSeconds2024 + 0.5},
        ReplyCase{"MillisecondsTruncated", SntpTestServer::Good(kSeconds2024, 0xFFFFFFFFu), true, kSeconds2024 + 0.999},
        ReplyCase{"Broadcast", SntpTestServer::Reply(0, 4, 5, 1, kSeconds2024, 0), true, kSeconds2024},
        ReplyCase{"Version3Stratum15", SntpTestServer::Reply(1, 3, 4, 15, kSeconds2024, 0), true, kSeconds2024},
        ReplyCase{"WithExtensionBytes", SntpTestServer::Reply(0, 4, 4, 2, kSeconds2024, 0, 68), true, kSeconds2024},
        ReplyCase{"NextEra", SntpTestServer::Good(0x00000010u, 0), true, 4294967296.0 + 16},
        ReplyCase{"TooShort", SntpTestServer::Reply(0, 4, 4, 2, kSeconds2024, 0, 47), false, 0},
        ReplyCase{"ClientMode", SntpTestServer::Reply(0, 4, 3, 2, kSeconds2024, 0), false, 0},
        ReplyCase{"SymmetricMode", SntpTestServer::Reply(0, 4, 1, 2, kSeconds2024, 0), false, 0},
        ReplyCase{"KissOfDeathStratum0", SntpTestServer::Reply(0, 4, 4, 0, kSeconds2024, 0), false, 0},
        ReplyCase{"Stratum16", SntpTestServer::Reply(0, 4, 4, 16, kSeconds2024, 0), false, 0},
        ReplyCase{"Unsynchronised", SntpTestServer::Reply(3, 4, 4, 2, kSeconds2024, 0), false, 0},
        ReplyCase{"NoTransmitTime", SntpTestServer::Good(0, 0), false, 0},
        ReplyCase{"AllZero", std::vector<uint8_t>(48, 0), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SntpClientTest, TheRequestIsAVersion3ClientPacket) {
    auto request = SntpClient::Request();
    EXPECT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < request.size(); ++i) EXPECT_EQ(request[i], 0) << i;
}

TEST(SntpClientTest, AnIPv6ServerAnswersOverIPv6) {
    SntpTestServer server(SntpFamily::IPv6);
    server.SetReply(SntpTestServer::Good(kSeconds2024));
    SntpResult r = SntpClient::Query({"::1", server.Port(), 500}, SntpFamily::IPv6);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(r.secondsSince1900, kSeconds2024);
}

struct FailureCase {
    const char* name;
    std::string host;
    SntpFamily family;
    bool silentServer;
    const char* errorFragment;
};

class SntpFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SntpFailureTest, FailsWithItsReason) {
    const FailureCase& c = GetParam();
    SntpTestServer server(c.family == SntpFamily::IPv4 || c.host == "127.0.0.1" ? SntpFamily::IPv4 : SntpFamily::IPv6);
    int port = c.silentServer ? server.Port() : SntpTestServer::UnusedPort(SntpFamily::IPv4);
    SntpResult r = SntpClient::Query({c.host, port, 30}, c.family);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SntpFailureTest,
    ::testing::Values(FailureCase{"Silent", "127.0.0.1", SntpFamily::IPv4, true, "time-out"},
                      FailureCase{"Refused", "127.0.0.1", SntpFamily::IPv4, false, "refused"},
                      FailureCase{"NoIPv4ForAnIPv6Host", "::1", SntpFamily::IPv4, true, "cannot resolve"},
                      FailureCase{"NoIPv6ForAnIPv4Host", "127.0.0.1", SntpFamily::IPv6, true, "cannot resolve"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SntpClientTest, SettingsComeFromTheDesktopConfiguration) {
    AppConfig::ScopedOverride host("ntpHost", "::1");
    AppConfig::ScopedOverride port("ntpPort", 1123);
    AppConfig::ScopedOverride timeout("ntpTimeoutMs", 250);
    SntpSettings s = SntpSettings::FromConfig();
    EXPECT_EQ(s.host, "::1");
    EXPECT_EQ(s.port, 1123);
    EXPECT_EQ(s.timeoutMs, 250);
}

}  // namespace
