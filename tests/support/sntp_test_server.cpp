// The loopback time server.
#include "support/sntp_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// A UDP socket bound to the loopback address of the family on an ephemeral port; its port through `port`.
int BindLoopback(SntpFamily family, int& port) {
    int af = family == SntpFamily::IPv4 ? AF_INET : AF_INET6;
    int fd = socket(af, SOCK_DGRAM, IPPROTO_UDP);
    if (fd < 0) throw std::runtime_error("test server socket");
    // Zeroed storage leaves the port at 0, which asks the system to pick a free one, and it is
    // large enough for either address family.
    sockaddr_storage storage{};
    socklen_t length;
    if (family == SntpFamily::IPv4) {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        length = sizeof(sockaddr_in);
    } else {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        length = sizeof(sockaddr_in6);
    }
    if (bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        close(fd);
        throw std::runtime_error("test server bind");
    }
    // Reads the address back, because the port is known only after bind has chosen it.
    getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
    port = family == SntpFamily::IPv4 ? ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port)
                                      : ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port);
    return fd;
}

}  // namespace

SntpTestServer::SntpTestServer(SntpFamily family) {
    fd = BindLoopback(family, port);
    // Receiving gives up after 10 ms, so Serve gets to look at `running` again; without this the
    // destructor could wait forever in join.
    timeval timeout{0, 10'000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Started last, since Serve uses the socket straight away.
    thread = std::thread([this] { Serve(); });
}

SntpTestServer::~SntpTestServer() {
    // The order matters: stop the loop, wait for the thread to finish, and only then close the
    // socket it reads from.
    running = false;
    thread.join();
    close(fd);
}

void SntpTestServer::SetReply(std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex);
    reply = std::move(bytes);
}

std::vector<uint8_t> SntpTestServer::LastRequest() const {
    std::lock_guard lock(mutex);
    return lastRequest;
}

void SntpTestServer::Serve() {
    while (running) {
        uint8_t buffer[512];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        ssize_t n = recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        // A timeout lands here too, and simply leads back to the check of `running`.
        if (n < 0) continue;
        std::vector<uint8_t> answer;
        {
            std::lock_guard lock(mutex);
            lastRequest.assign(buffer, buffer + n);
            // Copied under the lock so that the reply is patched and sent without holding it, and
            // SetReply can replace the original meanwhile.
            answer = reply;
        }
        // Bytes 40 to 47 of the request go to bytes 24 to 31 of the reply. A shorter request or
        // reply skips the copy.
        if (echoesTheRequest && n >= 48 && answer.size() >= 32)
            std::copy(buffer + 40, buffer + 48, answer.begin() + 24);
        // Raised after lastRequest is stored and before the reply leaves, so a client that has its
        // answer finds both up to date. Requests met with silence count as well.
        ++requests;
        if (!answer.empty()) {
            sendto(fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }
}

std::vector<uint8_t> SntpTestServer::Reply(int leap, int version, int mode, int stratum, uint32_t seconds,
                                           uint32_t fraction, size_t length, uint64_t originate) {
    // At least 48 bytes are built so the fixed offsets below fit; the resize at the end cuts a
    // shorter reply, so a length of 20 yields the first 20 bytes.
    std::vector<uint8_t> r(std::max<size_t>(length, 48), 0);
    // For Good this is 0 << 6 | 4 << 3 | 4, which is 36.
    r[0] = static_cast<uint8_t>((leap << 6) | (version << 3) | mode);
    r[1] = static_cast<uint8_t>(stratum);
    // Most significant byte first, as in network order: the shift runs from 56 down to 0.
    for (int i = 0; i < 8; ++i) r[24 + i] = static_cast<uint8_t>(originate >> (56 - 8 * i));
    for (int i = 0; i < 4; ++i) {
        r[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
        r[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
    }
    r.resize(length);
    return r;
}

int SntpTestServer::UnusedPort(SntpFamily family) {
    int port = 0;
    int fd = BindLoopback(family, port);
    close(fd);
    return port;
}
