#pragma once
// One request to a network time server over UDP (a simple network time protocol client): resolve the host
// for one address family, send the 48-byte client request, wait for the answer with a receive time-out, and
// read the server's transmit time. A reply that a standard client would refuse is a failed attempt, and so is one
// that does not answer this request (its originate time stamp must repeat the request's transmit time stamp, a
// random number, so a stray or forged datagram is not taken) or whose time is outside the years the game can be
// played in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Host, port and receive time-out; desktop settings "ntpHost", "ntpPort" and "ntpTimeoutMs".
struct SntpSettings {
    std::string host = "pool.ntp.org";
    int port = 123;
    int timeoutMs = 1000;

    static SntpSettings FromConfig();
};

enum class SntpFamily { IPv4, IPv6 };

struct SntpResult {
    bool ok = false;
    // Seconds since 1900-01-01 00:00 UTC, to the millisecond.
    double secondsSince1900 = 0;
    // Why the attempt failed; empty when ok.
    std::string error;
};

class SntpClient {
public:
    static constexpr size_t kPacketSize = 48;
    // The plausible window of a server's time, in seconds since 1900: from 2020-01-01 to 2100-01-01 (UTC).
    static constexpr double kEarliestSeconds = 3786825600.0;
    static constexpr double kLatestSeconds = 6311433600.0;

    // Blocks for at most one name resolution and one receive time-out.
    static SntpResult Query(const SntpSettings& settings, SntpFamily family);

    // A random time stamp for a request: never 0 (a server answers 0 to a request without one).
    static uint64_t NewTransmitStamp();
    // First byte leap indicator 0, version 3, mode 3 (client); `transmit` big-endian in bytes 40 to 47; the rest 0.
    static std::array<uint8_t, kPacketSize> Request(uint64_t transmit);
    // Checks the reply (length, mode, stratum, leap indicator, originate time against `transmit`, transmit time
    // and its window) and reads its transmit time.
    static SntpResult Decode(std::span<const uint8_t> reply, uint64_t transmit);
};
