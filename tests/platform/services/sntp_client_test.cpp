// The time request against servers of the test's own on 127.0.0.1 and ::1: what a good reply gives, which
// replies are refused, and how silence, a refused port and an unresolvable host fail.
#include "platform/services/sntp_client.h"

#include <gtest/gtest.h>

#include "platform/device/app_config.h"
#include "support/sntp_test_server.h"

namespace {

// Sends real time requests to a test server on the loopback address and checks which replies
// SntpClient accepts and what time it reads from them. A reply case sets the server's answer, runs
// one query and then inspects the request that the server received. Other tests call the request
// builder and the decoder directly, without a socket, and the failure cases look for a fragment of
// the error text. Times are seconds since 1900, as in the NTP packet.
constexpr uint32_t kSeconds2024 = 3913056000u;  // 2024-01-01 00:00:00 UTC

// The expected seconds are compared only when ok is true, so the refused cases put 0 there.
struct ReplyCase {
    const char* name;
    std::vector<uint8_t> reply;
    bool ok;
    double seconds;
    bool answersTheRequest = true;  // false: the reply's originate time stamp is as crafted
};

class SntpReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(SntpReplyTest, ThroughALoopbackServer) {
    const ReplyCase& c = GetParam();
    SntpTestServer server;
    server.SetReply(c.reply);
    // By default the server copies the request's transmit stamp into the reply. Without that a
    // well-formed reply would be refused as the answer to another request.
    server.SetEchoesTheRequest(c.answersTheRequest);
    SntpSettings settings{"127.0.0.1", server.Port(), 500};
    SntpResult r = SntpClient::Query(settings, SntpFamily::IPv4);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(r.secondsSince1900, c.seconds);
    } else {
        // Every refusal has to carry a reason, whichever rule the reply broke.
        EXPECT_FALSE(r.error.empty());
    }
    // The request is the client header with a transmit time stamp of its own.
    std::vector<uint8_t> sent = server.LastRequest();
    ASSERT_EQ(sent.size(), 48u);
    std::vector<uint8_t> header(sent.begin(), sent.begin() + 40);
    std::vector<uint8_t> expected(40, 0);
    // 0x1B is 00 011 011 in bits: leap indicator 0, version 3 and mode 3, which is a client. The
    // other 39 bytes before the transmit stamp stay zero.
    expected[0] = 0x1B;
    EXPECT_EQ(header, expected);
    EXPECT_NE(std::vector<uint8_t>(sent.begin() + 40, sent.end()), std::vector<uint8_t>(8, 0));
}

// Accepted replies have 48 bytes or more, mode 4 or 5, a stratum from 1 to 15 and a clock that is
// not marked unsynchronised. A fraction of 0x80000000 is half of 2^32 and gives 0.5, while
// 0xFFFFFFFF is cut to 0.999 and not rounded up to the next second. The 32-bit seconds wrap in
// 2036, so 16 is read as 2^32 + 16. The bounds refuse 3786825599, the last second of 2019, and
// 0x7FFFFFFF, which lies in 2104 once it is counted in the next era.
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
        ReplyCase{"AllZero", std::vector<uint8_t>(48, 0), false, 0},
        ReplyCase{"WithoutOriginate", SntpTestServer::Good(kSeconds2024), false, 0, false},
        ReplyCase{"ForAnotherRequest", SntpTestServer::Reply(0, 4, 4, 2, kSeconds2024, 0, 48, 0x0123456789ABCDEFu),
                  false, 0, false},
        ReplyCase{"BeforeThePlausibleYears", SntpTestServer::Good(3786825599u), false, 0},
        ReplyCase{"AfterThePlausibleYears", SntpTestServer::Good(0x7FFFFFFFu), false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SntpClientTest, TheRequestIsAVersion3ClientPacketWithItsTransmitStamp) {
    auto request = SntpClient::Request(0x0102030405060708u);
    EXPECT_EQ(request.size(), 48u);
    EXPECT_EQ(request[0], 0x1B);
    for (size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
    // The stamp goes out with its highest byte first, so byte 40 is 0x01 and byte 47 is 0x08.
    for (size_t i = 40; i < 48; ++i) EXPECT_EQ(request[i], i - 39) << i;
    uint64_t first = SntpClient::NewTransmitStamp();
    EXPECT_NE(first, 0u);
    // Two stamps in a row must differ, or a late reply to one request could pass as the answer to
    // the next.
    EXPECT_NE(SntpClient::NewTransmitStamp(), first);
}

// The two stamps differ only in their last bit, so the decoder has to compare all 64 bits and not
// just the seconds.
TEST(SntpClientTest, DecodingTakesOnlyTheAnswerToItsOwnStamp) {
    std::vector<uint8_t> reply = SntpTestServer::Reply(0, 4, 4, 2, kSeconds2024, 0, 48, 0xFEDCBA9876543210u);
    EXPECT_TRUE(SntpClient::Decode(reply, 0xFEDCBA9876543210u).ok);
    SntpResult other = SntpClient::Decode(reply, 0xFEDCBA9876543211u);
    EXPECT_FALSE(other.ok);
    EXPECT_NE(other.error.find("originate"), std::string::npos) << other.error;
}

// Covers the other address family from end to end, with both the server and the query on IPv6.
TEST(SntpClientTest, AnIPv6ServerAnswersOverIPv6) {
    SntpTestServer server(SntpFamily::IPv6);
    server.SetReply(SntpTestServer::Good(kSeconds2024));
    SntpResult r = SntpClient::Query({"::1", server.Port(), 500}, SntpFamily::IPv6);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(r.secondsSince1900, kSeconds2024);
}

// The error fragment is searched for inside the message, so the wording around it may change
// freely.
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
    // A server is started in each case, even where it is not asked. For the two "cannot resolve"
    // cases the query fails on the mismatch of host and family before any reply matters.
    SntpTestServer server(c.family == SntpFamily::IPv4 || c.host == "127.0.0.1" ? SntpFamily::IPv4 : SntpFamily::IPv6);
    // The silent case uses a bound port whose server was given no reply, so the query waits out
    // its 30 ms. The refused case aims at a port where nobody listens, which the system reports
    // back as an error.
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

// All three values are overridden for this test only, and each differs from the others, so a
// mix-up between settings would show.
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
