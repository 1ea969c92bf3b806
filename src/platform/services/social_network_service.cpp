// The desktop social network: ready, logged out, every login dialog cancelled.
#include "platform/services/social_network_service.h"

#include <memory>

#include "platform/engine/engine.h"

// Answers initialisation and login requests through Deliver, which posts the answer to the engine
// or, with no engine, runs it before returning. A posted answer holds a weak reference to the
// alive token and is dropped once the service is destroyed.
LocalSocialNetworkService::LocalSocialNetworkService() : alive(std::make_shared<bool>(true)) {}

LocalSocialNetworkService::~LocalSocialNetworkService() = default;

void LocalSocialNetworkService::Deliver(std::function<void()> answer) {
    if (!engine::Engine::Exists()) {
        answer();
        return;
    }
    std::weak_ptr<bool> weak = alive;
    engine::Engine::Current().Post([weak, answer = std::move(answer)] {
        if (weak.lock()) answer();
    });
}

void LocalSocialNetworkService::Init(std::function<void()> onInitComplete) {
    Deliver([this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, which therefore already sees IsInitialized as true. Using this
        // is fine here because Deliver skips the answer after destruction.
        initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

void LocalSocialNetworkService::LogInWithReadPermissions(const std::vector<std::string>&,
                                                         std::function<void(const SocialLoginResult&)> done) {
    Deliver([done = std::move(done)] {
        SocialLoginResult result;
        result.cancelled = true;
        if (done) done(result);
    });
}
