#pragma once
// What the launch asks of the outside services it drives itself: the advertising network's privacy consent, the
// game backend's login, its title data's minimum version and Sign in with Apple. The launch only sees results:
// the sign-in result with its identity token and e-mail stays behind this seam and goes to the backend login as
// it is, so nothing the launch logs can carry it. Unless a test installs its own, the game's answer: the consent
// service in use, the backend client while it lives (without one every login fails at once) and Sign in with
// Apple.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/event.h"

class LaunchServices {
public:
    enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
    // Error texts of the consent calls; none when they worked.
    using ConsentDone = std::function<void(const std::optional<std::string>& error)>;

    // A loaded consent form.
    class ConsentForm {
    public:
        virtual ~ConsentForm() = default;
        // Shows the form; onDismissed runs once when the player has answered or the form failed. May throw.
        virtual void Show(ConsentDone onDismissed) = 0;
    };
    using FormLoaded = std::function<void(std::shared_ptr<ConsentForm> form, const std::optional<std::string>& error)>;

    virtual ~LaunchServices() = default;

    // Consent. Each call may throw; callbacks run once, on the main thread.
    virtual void RequestConsentInfoUpdate(ConsentDone done) = 0;
    virtual ConsentStatus GetConsentStatus() = 0;
    virtual bool IsConsentFormAvailable() = 0;
    virtual void LoadConsentForm(FormLoaded done) = 0;

    // The backend login: a session exists; a login was tried in this run; start one (stored Apple token, else the
    // social session, else the device identifier); the event raised at the end of every attempt.
    virtual bool IsUserLogged() = 0;
    virtual bool TriedToLog() = 0;
    virtual void LogIn() = 0;
    virtual engine::Event<bool>& OnLogin() = 0;
    // Sends the settings language to the player's backend profile.
    virtual void GetPlayerLanguage() = 0;

    // The title data's minimum version ("" until it arrived) and whether this build is older. May throw.
    virtual std::string MinimumVersion() = 0;
    virtual bool CheckVersion() = 0;

    // Sign in with Apple: onResult gets the failure text, or nothing after a sign-in, whose result is kept here
    // for LogInWithApple (the login with its identity token).
    virtual void SignInWithApple(std::function<void(const std::optional<std::string>& error)> onResult) = 0;
    virtual void LogInWithApple() = 0;

    // The installed services, else the stand-in; the reset registry removes them.
    static LaunchServices& Current();
    static void Use(std::unique_ptr<LaunchServices> services);
    // "unknown", "notrequired", "required", "obtained".
    static std::string LowerName(ConsentStatus status);
};
