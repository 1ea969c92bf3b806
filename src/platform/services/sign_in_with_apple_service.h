#pragma once
// Sign in with Apple as the game asks for it: whether the platform offers it, and the sign-in sheet, whose
// result carries the credential state, the user's identifiers and the identity token the backend login uses.
// The result holds personal data and a secret: nothing may log or store it whole (the token goes to the
// secure store only). The desktop stand-in is "not available": its sheet answers with an error text.

#include <functional>
#include <memory>
#include <string>

enum class AppleCredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

struct SignInWithAppleResult {
    AppleCredentialState credentialState = AppleCredentialState::NotFound;
    std::string userId;
    std::string email;
    std::string displayName;
    std::string identityToken;
    // Why the user's details could not be read; empty when they could.
    std::string userInfoError;
    int userDetectionStatus = 0;
    // Why the sign-in failed; empty after a sign-in.
    std::string error;
};

class SignInWithAppleService {
public:
    virtual ~SignInWithAppleService() = default;

    virtual bool IsAvailable() const = 0;
    // Opens the sign-in sheet; `done` runs once, later, on the main thread.
    virtual void Login(std::function<void(const SignInWithAppleResult&)> done) = 0;

    // The service in use: the desktop stand-in unless a test installed another; the reset registry puts the
    // stand-in back.
    static SignInWithAppleService& Current();
    static void Use(std::unique_ptr<SignInWithAppleService> service);
};

class LocalSignInWithAppleService : public SignInWithAppleService {
public:
    LocalSignInWithAppleService();
    ~LocalSignInWithAppleService() override;

    bool IsAvailable() const override { return false; }
    // Answers in the next frame with kNotAvailable.
    void Login(std::function<void(const SignInWithAppleResult&)> done) override;

    static constexpr const char* kNotAvailable = "Sign in with Apple is not available on this platform";

private:
    std::shared_ptr<int> life;
};
