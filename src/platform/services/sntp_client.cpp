// The network time request over POSIX datagram sockets.
#include "platform/services/sntp_client.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

#include "platform/device/app_config.h"

namespace {

// Closes the socket whatever way the attempt ends.
class SocketGuard {
public:
    explicit SocketGuard(int fd) : fd(fd) {}
    ~SocketGuard() {
        // A failed socket call leaves a negative descriptor, which must not be closed.
        if (fd >= 0) close(fd);
    }
    // A copy would close the same descriptor twice.
    SocketGuard(const SocketGuard&) = delete;
    SocketGuard& operator=(const SocketGuard&) = delete;
    int Get() const { return fd; }

private:
    int fd;
};

SntpResult Failure(std::string error) {
    SntpResult r;
    r.error = std::move(error);
    return r;
}

// Call it right after the failed system call, before another one can change errno.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

uint32_t ReadBigEndian32(std::span<const uint8_t> bytes, size_t at) {
    // Each byte is widened before the shift, so a high first byte does not run into a sign bit.
    // Bytes 1, 2, 3, 4 give 0x01020304.
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

}  // namespace

SntpSettings SntpSettings::FromConfig() {
    SntpSettings s;
    s.host = AppConfig::GetString("ntpHost", s.host);
    s.port = AppConfig::GetInt("ntpPort", s.port);
    s.timeoutMs = AppConfig::GetInt("ntpTimeoutMs", s.timeoutMs);
    return s;
}

uint64_t SntpClient::NewTransmitStamp() {
    // Two 32-bit draws fill the upper and lower half, and the pair is drawn again in the rare case
    // that both are 0.
    std::random_device random;
    uint64_t stamp = 0;
    while (stamp == 0) stamp = (uint64_t{random()} << 32) | random();
    return stamp;
}

std::array<uint8_t, SntpClient::kPacketSize> SntpClient::Request(uint64_t transmit) {
    std::array<uint8_t, kPacketSize> packet{};
    packet[0] = 0x1B;
    // The shift runs from 56 down to 0, so byte 40 gets the highest eight bits and byte 47 the
    // lowest.
    for (int i = 0; i < 8; ++i) packet[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
    return packet;
}

SntpResult SntpClient::Decode(std::span<const uint8_t> reply, uint64_t transmit) {
    // Must come first: the checks below read up to byte 47.
    if (reply.size() < kPacketSize) return Failure("reply too short (" + std::to_string(reply.size()) + " bytes)");
    // The first byte packs leap indicator (2 bits), version (3) and mode (3): 0x24 is 00 100 100,
    // so leap 0, version 4, mode 4.
    int leap = reply[0] >> 6;
    int mode = reply[0] & 0x07;
    int stratum = reply[1];
    if (mode != 4 && mode != 5) return Failure("reply is not from a server (mode " + std::to_string(mode) + ")");
    if (leap == 3) return Failure("server clock not synchronised (leap indicator 3)");
    // Stratum 0 marks a refusal message instead of a time, and 16 and above an unsynchronised
    // server.
    if (stratum < 1 || stratum > 15) return Failure("unusable stratum " + std::to_string(stratum));
    uint64_t originate = (uint64_t{ReadBigEndian32(reply, 24)} << 32) | ReadBigEndian32(reply, 28);
    if (originate != transmit) return Failure("reply does not answer this request (originate time stamp differs)");
    uint64_t seconds = ReadBigEndian32(reply, 40);
    uint64_t fraction = ReadBigEndian32(reply, 44);
    // Has to run before the era step, which would turn 0 seconds into a valid-looking time in
    // 2036.
    if (seconds == 0 && fraction == 0) return Failure("reply has no transmit time");
    // Time stamps with the top bit clear belong to the era that starts in February 2036.
    if ((seconds & 0x80000000u) == 0) seconds += uint64_t{1} << 32;
    // The fraction counts units of 1/2^32 second: 0x80000000 gives 500 ms. The product needs 64
    // bits, and the division rounds down.
    uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / (uint64_t{1} << 32);
    double secondsSince1900 = static_cast<double>(milliseconds) / 1000.0;
    // The lower bound is included and the upper is not, so exactly 2100-01-01 is refused.
    if (secondsSince1900 < kEarliestSeconds || secondsSince1900 >= kLatestSeconds) {
        return Failure("server time is outside the years 2020 to 2099 (" + std::to_string(seconds) + " s since 1900)");
    }
    SntpResult r;
    r.ok = true;
    r.secondsSince1900 = secondsSince1900;
    return r;
}

// Makes one attempt at the first address found, with no retry. Each failing step returns at once
// with its own text, while the address list and the socket are released by their owners on every
// path.
SntpResult SntpClient::Query(const SntpSettings& settings, SntpFamily family) {
    int af = family == SntpFamily::IPv4 ? AF_INET : AF_INET6;
    const char* label = family == SntpFamily::IPv4 ? "IPv4" : "IPv6";
    if (settings.port <= 0 || settings.port > 65535) return Failure("bad time-server port");

    addrinfo hints{};
    // Limits the lookup to the family of the socket made below, so that connect gets an address it
    // can use.
    hints.ai_family = af;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    std::string port = std::to_string(settings.port);
    int rc = getaddrinfo(settings.host.c_str(), port.c_str(), &hints, &found);
    if (rc != 0 || !found) {
        if (found) freeaddrinfo(found);
        std::string error = "cannot resolve the time server for ";
        error.append(label).append(": ").append(gai_strerror(rc));
        return Failure(std::move(error));
    }
    // Owns the list until the function ends; connect still reads it through found.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);

    SocketGuard socketFd(socket(af, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP));
    if (socketFd.Get() < 0) return Failure(Errno("socket"));
    // On a datagram socket this sends nothing. It fixes the peer, so send needs no address and
    // recv takes only datagrams from that peer.
    if (connect(socketFd.Get(), found->ai_addr, found->ai_addrlen) != 0) return Failure(Errno("connect"));

    // A receive time-out of zero means waiting for ever, so zero and negative settings become 1
    // ms.
    int timeoutMs = settings.timeoutMs > 0 ? settings.timeoutMs : 1;
    timeval timeout{};
    timeout.tv_sec = timeoutMs / 1000;
    // The microsecond part must stay below one million: 1500 ms becomes 1 s and 500000 µs.
    timeout.tv_usec = (timeoutMs % 1000) * 1000;
    if (setsockopt(socketFd.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) {
        return Failure(Errno("setsockopt"));
    }

    // Kept for Decode, which compares it with the stamp the reply repeats.
    const uint64_t transmit = NewTransmitStamp();
    auto request = Request(transmit);
    ssize_t sent;
    // A signal can interrupt the call before anything is sent; that is no failure, so it is tried
    // again.
    do {
        sent = send(socketFd.Get(), request.data(), request.size(), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(request.size())) return Failure(Errno("send"));

    // Room for a reply with extension fields; only its first 48 bytes are read.
    std::array<uint8_t, 512> reply{};
    ssize_t received;
    do {
        received = recv(socketFd.Get(), reply.data(), reply.size(), 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        // This is how an expired receive time-out shows up, so it gets a text of its own.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Failure("no answer from the time server (time-out)");
        return Failure(Errno("receive"));
    }
    // The span covers only the bytes received, so the length check in Decode does not see the 512
    // of the buffer.
    return Decode(std::span<const uint8_t>(reply.data(), static_cast<size_t>(received)), transmit);
}
