#pragma once
// One request to a network time server over UDP (a simple network time protocol client): resolve the host
// for one address family, send the 48-byte client request, wait for the answer with a receive time-out, and
// read the server's transmit time. A reply that a standard client would refuse is a failed attempt.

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

    // Blocks for at most one name resolution and one receive time-out.
    static SntpResult Query(const SntpSettings& settings, SntpFamily family);

    // All zero but the first byte: leap indicator 0, version 3, mode 3 (client).
    static std::array<uint8_t, kPacketSize> Request();
    // Checks the reply (length, mode, stratum, leap indicator, transmit time) and reads its transmit time.
    static SntpResult Decode(std::span<const uint8_t> reply);
};
