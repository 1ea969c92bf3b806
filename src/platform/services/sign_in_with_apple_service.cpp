// The Sign in with Apple service in use, and the desktop's "not available" stand-in.
#include "platform/services/sign_in_with_apple_service.h"

#include "platform/engine/engine.h"
#include "platform/engine/reset_registry.h"

namespace {

struct ServiceSlot {
    ServiceSlot() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    std::unique_ptr<SignInWithAppleService> service;
};

ServiceSlot& Slot() {
    static ServiceSlot slot;
    return slot;
}

}  // namespace

SignInWithAppleService& SignInWithAppleService::Current() {
    auto& slot = Slot();
    if (!slot.service) slot.service = std::make_unique<LocalSignInWithAppleService>();
    return *slot.service;
}

void SignInWithAppleService::Use(std::unique_ptr<SignInWithAppleService> service) {
    Slot().service = std::move(service);
}

LocalSignInWithAppleService::LocalSignInWithAppleService() : life(std::make_shared<int>(0)) {}

LocalSignInWithAppleService::~LocalSignInWithAppleService() = default;

void LocalSignInWithAppleService::Login(std::function<void(const SignInWithAppleResult&)> done) {
    SignInWithAppleResult result;
    result.error = kNotAvailable;
    if (!engine::Engine::Exists()) {
        if (done) done(result);
        return;
    }
    std::weak_ptr<int> alive = life;
    engine::Engine::Current().Post([alive, done = std::move(done), result] {
        if (!alive.expired() && done) done(result);
    });
}
