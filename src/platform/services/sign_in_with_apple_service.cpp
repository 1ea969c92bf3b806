// The Sign in with Apple service in use, and the desktop's "not available" stand-in.
#include "platform/services/sign_in_with_apple_service.h"

#include "platform/engine/engine.h"
#include "platform/services/service_slot.h"

namespace {

ServiceSlot<SignInWithAppleService>& Slot() {
    static ServiceSlot<SignInWithAppleService> slot;
    return slot;
}

}  // namespace

SignInWithAppleService& SignInWithAppleService::Current() {
    return Slot().Current<LocalSignInWithAppleService>();
}

void SignInWithAppleService::Use(std::unique_ptr<SignInWithAppleService> service) {
    Slot().Use(std::move(service));
}

// The number is never read; only ownership counts, since the token ends with the service.
LocalSignInWithAppleService::LocalSignInWithAppleService() : life(std::make_shared<int>(0)) {}

LocalSignInWithAppleService::~LocalSignInWithAppleService() = default;

void LocalSignInWithAppleService::Login(std::function<void(const SignInWithAppleResult&)> done) {
    SignInWithAppleResult result;
    result.error = kNotAvailable;
    if (!engine::Engine::Exists()) {
        if (done) done(result);
        return;
    }
    // A weak reference, because a shared one would keep the token alive and the check below would
    // always pass.
    std::weak_ptr<int> alive = life;
    engine::Engine::Current().Post([alive, done = std::move(done), result] {
        if (!alive.expired() && done) done(result);
    });
}
