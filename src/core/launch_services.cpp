// The launch's outside services: the installed ones, else the game's own: the consent service in use, the backend
// client (while it lives) and Sign in with Apple.
#include "core/launch_services.h"

#include <stdexcept>
#include <utility>

#include "online/backend/play_fab_controller.h"
#include "online/backend/play_fab_title_data.h"
#include "platform/engine/reset_registry.h"
#include "platform/services/consent_service.h"
#include "platform/services/sign_in_with_apple_service.h"

namespace {

// Answers the launch's questions by passing them on to the consent service, the backend client and
// Sign in with Apple, and turns their results into plain texts and flags. The backend client is
// looked up afresh at each use, because it may not exist; a login without it is reported as failed
// through the same event. A sign-in with Apple leaves its result in the object for the next
// LogInWithApple to use up. MessageOf gives a consent error without a text one of its own, such as
// "consent error 3" for code 3, so an error is never an empty string.
std::optional<std::string> MessageOf(const std::optional<ConsentFormError>& error) {
    if (!error) return std::nullopt;
    return error->message.empty() ? "consent error " + std::to_string(error->errorCode) : error->message;
}

// The shared_ptr keeps the service's form alive as long as this wrapper. The leading :: is needed
// because the nested LaunchServices::ConsentForm hides the global class of that name.
class GameConsentForm : public LaunchServices::ConsentForm {
public:
    explicit GameConsentForm(std::shared_ptr<::ConsentForm> form) : form(std::move(form)) {}
    void Show(LaunchServices::ConsentDone onDismissed) override {
        form->Show([onDismissed](const std::optional<ConsentFormError>& error) { onDismissed(MessageOf(error)); });
    }

private:
    std::shared_ptr<::ConsentForm> form;
};

class GameLaunchServices : public LaunchServices {
public:
    void RequestConsentInfoUpdate(ConsentDone done) override {
        ConsentService::Current().RequestInfoUpdate(
            ConsentRequestParameters{},
            [done](const std::optional<ConsentFormError>& error) { done(MessageOf(error)); });
    }
    ConsentStatus GetConsentStatus() override {
        // The cast goes by number, so the service's states must keep the same values as the enum
        // in LaunchServices, 0 to 3.
        return static_cast<ConsentStatus>(static_cast<int>(ConsentService::Current().Status()));
    }
    bool IsConsentFormAvailable() override { return ConsentService::Current().IsConsentFormAvailable(); }
    void LoadConsentForm(FormLoaded done) override {
        ConsentService::Current().LoadForm(
            [done](std::shared_ptr<::ConsentForm> form, const std::optional<ConsentFormError>& error) {
                // A missing form stays a null pointer and is not wrapped, so the receiver can test
                // for it.
                done(form ? std::make_shared<GameConsentForm>(std::move(form)) : nullptr, MessageOf(error));
            });
    }

    bool IsUserLogged() override {
        PlayFabController* backend = PlayFabController::Instance();
        return backend && backend->IsUserLogged();
    }
    bool TriedToLog() override {
        PlayFabController* backend = PlayFabController::Instance();
        // Once a client exists its own record counts; the flag answers only while there is none.
        return backend ? backend->TriedToLog() : triedWithoutBackend;
    }
    void LogIn() override {
        if (PlayFabController* backend = PlayFabController::Instance()) {
            backend->LogIn();
            return;
        }
        // No backend client: the login fails at once.
        triedWithoutBackend = true;
        // The flag is set before the event, so a listener that asks TriedToLog already gets true.
        PlayFabController::onPlayFabLogin.Raise(false);
    }
    engine::Event<bool>& OnLogin() override { return PlayFabController::onPlayFabLogin; }
    void GetPlayerLanguage() override {
        if (PlayFabController* backend = PlayFabController::Instance()) backend->GetPlayerLanguage();
    }
    std::string MinimumVersion() override {
        PlayFabController* backend = PlayFabController::Instance();
        return backend ? backend->TitleData().playfabGameVersion : "";
    }
    bool CheckVersion() override {
        PlayFabController* backend = PlayFabController::Instance();
        if (!backend) return false;
        std::string error;
        const bool outdated = backend->TitleData().CheckVersion(error);
        // A check that could not be made becomes an exception, so that it cannot pass for an
        // up-to-date build.
        if (!error.empty()) throw std::runtime_error(error);
        return outdated;
    }

    void SignInWithApple(std::function<void(const std::optional<std::string>& error)> onResult) override {
        SignInWithAppleService::Current().Login([this, onResult](const SignInWithAppleResult& result) {
            if (!result.error.empty()) {
                // A failure also drops the result of an earlier sign-in, so a later LogInWithApple
                // falls back to the ordinary login.
                appleResult.reset();
                onResult(result.error);
                return;
            }
            // Stored before the callback runs, so the callback itself may call LogInWithApple.
            appleResult = result;
            onResult(std::nullopt);
        });
    }
    void LogInWithApple() override {
        PlayFabController* backend = PlayFabController::Instance();
        // With a client but no result this is an ordinary login; without a client, LogIn raises
        // the failure.
        if (!backend || !appleResult) {
            LogIn();
            return;
        }
        // The identity token goes to the backend client, which keeps it in the secure store only.
        const SignInWithAppleResult result = std::move(*appleResult);
        // Moving out of an optional leaves it engaged, so this reset is what limits the result to
        // one login.
        appleResult.reset();
        backend->LogInWithApple(result);
    }

private:
    bool triedWithoutBackend = false;
    std::optional<SignInWithAppleResult> appleResult;
};

std::unique_ptr<LaunchServices>& Installed() {
    static std::unique_ptr<LaunchServices> services;
    return services;
}

const int registered = engine::ResetRegistry::Register([] { Installed().reset(); });

}  // namespace

// After a reset or Use(nullptr) the next call makes a fresh GameLaunchServices. References taken
// earlier die with the old object, so do not keep one across such a change.
LaunchServices& LaunchServices::Current() {
    if (!Installed()) Installed() = std::make_unique<GameLaunchServices>();
    return *Installed();
}

void LaunchServices::Use(std::unique_ptr<LaunchServices> services) {
    Installed() = std::move(services);
}

std::string LaunchServices::LowerName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::NotRequired:
            return "notrequired";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    // Reached only by a number outside the enum, which the cast in GetConsentStatus would let
    // through.
    return "unknown";
}
