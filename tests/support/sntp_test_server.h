#pragma once
// A network time server of the test's own on 127.0.0.1 or ::1 (an ephemeral port): answers every request with
// the crafted reply it was given, or stays silent. Like a real server it copies the request's transmit time stamp
// into the reply's originate time stamp, unless told to answer as a stranger. Nothing leaves the machine.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/sntp_client.h"

class SntpTestServer {
public:
    explicit SntpTestServer(SntpFamily family = SntpFamily::IPv4);
    ~SntpTestServer();
    SntpTestServer(const SntpTestServer&) = delete;
    SntpTestServer& operator=(const SntpTestServer&) = delete;

    int Port() const { return port; }
    // An empty reply keeps the server silent.
    void SetReply(std::vector<uint8_t> reply);
    // False: the reply goes out exactly as crafted, originate time stamp included.
    void SetEchoesTheRequest(bool echo) { echoesTheRequest = echo; }
    int Requests() const { return requests; }
    std::vector<uint8_t> LastRequest() const;

    // A reply: first byte leap indicator / version / mode, then stratum, transmit seconds and fraction; the
    // originate time stamp (bytes 24 to 31) is `originate`.
    static std::vector<uint8_t> Reply(int leap, int version, int mode, int stratum, uint32_t seconds, uint32_t fraction,
                                      size_t length = 48, uint64_t originate = 0);
    // A good server reply (leap 0, version 4, mode 4, stratum 2).
    static std::vector<uint8_t> Good(uint32_t seconds, uint32_t fraction = 0) {
        return Reply(0, 4, 4, 2, seconds, fraction);
    }
    // A port on this machine where nothing listens.
    static int UnusedPort(SntpFamily family);

private:
    void Serve();

    int fd = -1;
    int port = 0;
    std::atomic<bool> running{true};
    std::atomic<int> requests{0};
    std::atomic<bool> echoesTheRequest{true};
    mutable std::mutex mutex;
    std::vector<uint8_t> reply;
    std::vector<uint8_t> lastRequest;
    std::thread thread;
};
