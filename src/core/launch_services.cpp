// The launch's outside services: the installed ones, else a desktop stand-in that needs no consent and has no
// backend.
#include "core/launch_services.h"

#include "platform/engine/reset_registry.h"

namespace {

class StandInLaunchServices : public LaunchServices {
public:
    void RequestConsentInfoUpdate(ConsentDone done) override { done(std::nullopt); }
    ConsentStatus GetConsentStatus() override { return ConsentStatus::NotRequired; }
    bool IsConsentFormAvailable() override { return false; }
    void LoadConsentForm(FormLoaded done) override { done(nullptr, std::string("no consent form on this platform")); }

    bool IsUserLogged() override { return false; }
    bool TriedToLog() override { return tried; }
    void LogIn() override {
        tried = true;
        login.Raise(false);
    }
    engine::Event<bool>& OnLogin() override { return login; }
    void GetPlayerLanguage() override {}
    std::string MinimumVersion() override { return ""; }
    bool CheckVersion() override { return false; }
    void SignInWithApple(std::function<void(const std::optional<std::string>& error)> onResult) override {
        onResult(std::string("Sign in with Apple is not available on this platform"));
    }
    void LogInWithApple() override { LogIn(); }

private:
    bool tried = false;
    engine::Event<bool> login;
};

std::unique_ptr<LaunchServices>& Installed() {
    static std::unique_ptr<LaunchServices> services;
    return services;
}

const int registered = engine::ResetRegistry::Register([] { Installed().reset(); });

}  // namespace

LaunchServices& LaunchServices::Current() {
    if (!Installed()) Installed() = std::make_unique<StandInLaunchServices>();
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
    return "unknown";
}
