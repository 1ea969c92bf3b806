// The desktop ad network: never any ad.
#include "platform/services/ad_network_service.h"

#include <memory>

#include "platform/engine/engine.h"

LocalAdNetworkService::LocalAdNetworkService() : alive(std::make_shared<bool>(true)) {}

LocalAdNetworkService::~LocalAdNetworkService() = default;

void LocalAdNetworkService::Deliver(std::function<void()> answer) {
    if (!engine::Engine::Exists()) {
        answer();
        return;
    }
    std::weak_ptr<bool> weak = alive;
    engine::Engine::Current().Post([weak, answer = std::move(answer)] {
        if (weak.lock()) answer();
    });
}

void LocalAdNetworkService::Initialize(std::function<void(bool)> done) {
    Deliver([this, done = std::move(done)] {
        initialized = true;
        if (done) done(true);
    });
}

void LocalAdNetworkService::Fetch(AdFormat, const std::string&,
                                  std::function<void(bool loaded, const std::string& error)> done) {
    Deliver([done = std::move(done)] {
        if (done) done(false, "not available");
    });
}

void LocalAdNetworkService::Show(AdFormat, const std::string&, std::function<void(const AdShowResult&)> done) {
    Deliver([done = std::move(done)] {
        AdShowResult result;
        result.error = "not available";
        if (done) done(result);
    });
}
