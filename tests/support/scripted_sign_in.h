#pragma once
// Sign-in stand-ins for tests: Sign in with Apple that is available and answers its sheet as scripted, and the
// scripted social network with a session access token. Install() makes the Apple one the service in use until
// the engine is reset; the social one is handed to FacebookManager's constructor.

#include <string>

#include "platform/services/sign_in_with_apple_service.h"
#include "support/fake_services.h"

class ScriptedSignInWithApple : public SignInWithAppleService {
public:
    static ScriptedSignInWithApple& Install();

    bool IsAvailable() const override { return available; }
    // Answers with `result` after `frames` frames (1 is the next frame); never when frames is 0.
    void Login(std::function<void(const SignInWithAppleResult&)> done) override;

    // An authorised sign-in carrying `token`.
    static SignInWithAppleResult Authorized(std::string token);
    static SignInWithAppleResult Failed(std::string error);

    bool available = true;
    int frames = 1;
    SignInWithAppleResult result = Authorized("apple-identity-token");
    int sheets = 0;

private:
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// The scripted social network whose session has an access token while logged in.
class FakeSocialSessionService : public FakeSocialNetworkService {
public:
    using FakeSocialNetworkService::FakeSocialNetworkService;
    std::string AccessToken() const override { return loggedIn ? accessToken : std::string(); }

    std::string accessToken = "social-access-token";
};
