#pragma once
// A plain web GET as the game uses it to probe connectivity: one request in flight, moved on once per frame
// until it ends in success or one of the transport's errors. Requests are made through one replaceable sender.
// The desktop stand-in sends nothing: it answers at once from the device's reachability, so the probe works
// offline and in tests without a network.

#include <functional>
#include <memory>
#include <string>

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
    // Makes a GET request to the address that gives up after the time-out (then a connection error).
    using Sender = std::function<std::unique_ptr<WebRequest>(const std::string& url, double timeoutSeconds)>;

    virtual ~WebRequest() = default;

    // Moves the transfer on; the caller polls once per frame until it is done.
    virtual void Poll() {}
    virtual Result State() const = 0;
    bool IsDone() const { return State() != Result::InProgress; }
    // Stops the transfer; it then reports a connection error.
    virtual void Abort() = 0;

    // A GET through the installed sender (the desktop stand-in unless replaced).
    static std::unique_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds);
    // Replaces the sender; an empty one puts the stand-in back. The reset registry puts it back too.
    static void SetSender(Sender sender);
};

// The desktop stand-in: done at once, successful while the device reports reachability, else a connection error.
class ReachabilityWebRequest : public WebRequest {
public:
    ReachabilityWebRequest();
    Result State() const override { return result; }
    void Abort() override { result = Result::ConnectionError; }

private:
    Result result;
};
