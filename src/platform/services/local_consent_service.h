#pragma once
// Desktop stand-in of the privacy-consent service: every call answers at once, inside the call. Consent is not
// required here, so the update leaves NotRequired; the setting "consentRequired" (1) makes it Required, with a
// form that loads at once and, shown, answers at once as Obtained. The obtained consent is kept in
// "consent.json" of the data directory until Reset, as the platform keeps it across starts.

#include <filesystem>
#include <memory>

#include "platform/services/consent_service.h"

class LocalConsentService : public ConsentService {
public:
    explicit LocalConsentService(std::filesystem::path file = DefaultFile());
    ~LocalConsentService() override;

    void RequestInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback done) override;
    ConsentStatus Status() const override { return status; }
    bool IsConsentFormAvailable() const override { return formAvailable; }
    void LoadForm(FormLoaded done) override;
    void Reset() override;

    // "consent.json" in the data directory.
    static std::filesystem::path DefaultFile();

private:
    class Form;
    bool StoredObtained() const;
    void StoreObtained();

    std::filesystem::path file;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::shared_ptr<LocalConsentService*> self;
};
