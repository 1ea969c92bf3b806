// The web-request sender and its desktop stand-in.
#include "platform/services/web_request.h"

#include <utility>

#include "platform/device/device_info.h"
#include "platform/engine/reset_registry.h"

namespace {

// Chooses who answers a web request: the installed sender is asked first, and when there is none,
// or it returns null, Get falls back to a request settled from the device's reachability.
struct SenderState {
    SenderState() {
        engine::ResetRegistry::Register([this] { sender = nullptr; });
    }
    WebRequest::Sender sender;
};

SenderState& Senders() {
    static SenderState state;
    return state;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    if (const Sender& sender = Senders().sender) {
        if (std::unique_ptr<WebRequest> request = sender(url, timeoutSeconds)) return request;
    }
    return std::make_unique<ReachabilityWebRequest>();
}

void WebRequest::SetSender(Sender sender) {
    Senders().sender = std::move(sender);
}

// Reachability is read once, here: a request already made keeps its result when the connection
// changes later, and only Abort alters it.
ReachabilityWebRequest::ReachabilityWebRequest()
    : result(DeviceInfo::InternetReachability() == Reachability::NotReachable ? Result::ConnectionError
                                                                              : Result::Success) {}
