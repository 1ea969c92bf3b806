#pragma once
// The advertising network's privacy-consent service as the launch uses it: a consent-information update, the
// consent status it leaves, whether a consent form is available, loading that form and showing it, and
// resetting the stored consent (the settings window's data deletion). Callbacks run once, on the main thread;
// a call that cannot be made may throw, which the caller guards.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
// "Unknown", "NotRequired", "Required", "Obtained".
std::string_view ConsentStatusName(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentFormError {
    int errorCode = 0;
    std::string message;
};

using ConsentErrorCallback = std::function<void(const std::optional<ConsentFormError>& error)>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; `onDismissed` runs once when the player has answered or the form failed.
    virtual void Show(ConsentErrorCallback onDismissed) = 0;
};

class ConsentService {
public:
    using FormLoaded =
        std::function<void(std::shared_ptr<ConsentForm> form, const std::optional<ConsentFormError>& error)>;

    virtual ~ConsentService() = default;

    // Asks whether consent is needed here; `done` gets the error, if any.
    virtual void RequestInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback done) = 0;
    // The status of the last update (Unknown before one), or Obtained after a form was answered.
    virtual ConsentStatus Status() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    // `done` gets the form, or no form and the error.
    virtual void LoadForm(FormLoaded done) = 0;
    // Forgets the stored consent: the next update asks again.
    virtual void Reset() = 0;

    // The service in use: the desktop stand-in unless a test installed another; the reset registry puts the
    // stand-in back.
    static ConsentService& Current();
    static void Use(std::unique_ptr<ConsentService> service);
};
