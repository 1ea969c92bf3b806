// The scripted sign-in stand-ins.
#include "support/scripted_sign_in.h"

#include <memory>
#include <utility>

#include "support/frame_delay.h"

// Answers each sign-in sheet with a result prepared beforehand, after a set number of frames.
// Authorized and Failed build such results, and Login copies the current one when called, so a
// later change affects only later sheets. A waiting answer is dropped once the service, and with
// it the `life` token, is gone.
ScriptedSignInWithApple& ScriptedSignInWithApple::Install() {
    auto service = std::make_unique<ScriptedSignInWithApple>();
    ScriptedSignInWithApple& installed = *service;
    SignInWithAppleService::Use(std::move(service));
    return installed;
}

SignInWithAppleResult ScriptedSignInWithApple::Authorized(std::string token) {
    SignInWithAppleResult result;
    result.credentialState = AppleCredentialState::Authorized;
    result.userId = "apple-user";
    result.email = "player@example.com";
    result.displayName = "Player";
    result.identityToken = std::move(token);
    return result;
}

// Sets only the error; the other fields keep their defaults.
SignInWithAppleResult ScriptedSignInWithApple::Failed(std::string error) {
    SignInWithAppleResult result;
    result.error = std::move(error);
    return result;
}

void ScriptedSignInWithApple::Login(std::function<void(const SignInWithAppleResult&)> done) {
    ++sheets;
    if (frames <= 0) return;
    std::weak_ptr<int> alive = life;
    AfterFrames(frames, [alive, answer = result, done = std::move(done)] {
        if (!alive.expired() && done) done(answer);
    });
}
