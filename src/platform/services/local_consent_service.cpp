// The desktop consent stand-in: not required unless the setting says so; a required consent is obtained by
// showing the form once.
#include "platform/services/local_consent_service.h"

#include <nlohmann/json.hpp>

#include "platform/device/app_config.h"
#include "platform/device/atomic_file.h"
#include "platform/device/data_directory.h"
#include "platform/device/json_io.h"
#include "platform/device/log.h"

namespace {
// Works out the consent status from a setting and a small state file. RequestInfoUpdate sets the
// status and decides whether LoadForm may hand out a form; showing that form stores the consent
// through StoreObtained. Until the first update no form is available, though a stored consent is
// already known from construction.
constexpr std::size_t kMaxFileBytes = 4096;
}  // namespace

// Reaches its service through a weak pointer to the service's `self`, so a form kept longer than
// the service reports an error instead of calling into a destroyed object.
class LocalConsentService::Form : public ConsentForm {
public:
    explicit Form(std::weak_ptr<LocalConsentService*> owner) : owner(std::move(owner)) {}

    void Show(ConsentErrorCallback onDismissed) override {
        auto service = owner.lock();
        if (!service) {
            if (onDismissed) onDismissed(ConsentFormError{1, "The consent service is gone"});
            return;
        }
        (*service)->StoreObtained();
        // The consent is stored first, so the callback already sees the status Obtained.
        if (onDismissed) onDismissed(std::nullopt);
    }

private:
    std::weak_ptr<LocalConsentService*> owner;
};

LocalConsentService::LocalConsentService(std::filesystem::path stateFile)
    : file(std::move(stateFile)), self(std::make_shared<LocalConsentService*>(this)) {
    // Otherwise the status stays Unknown until RequestInfoUpdate.
    if (StoredObtained()) status = ConsentStatus::Obtained;
}

LocalConsentService::~LocalConsentService() = default;

std::filesystem::path LocalConsentService::DefaultFile() {
    return DataDirectory::File("consent.json");
}

void LocalConsentService::RequestInfoUpdate(const ConsentRequestParameters&, ConsentErrorCallback done) {
    bool required = AppConfig::GetInt("consentRequired", 0) == 1;
    // The setting goes before the file: a stored consent is ignored, but not deleted, while none
    // is required.
    if (!required) {
        status = ConsentStatus::NotRequired;
        formAvailable = false;
    } else if (StoredObtained()) {
        status = ConsentStatus::Obtained;
        // The form stays available after consent, so it can be shown again.
        formAvailable = true;
    } else {
        status = ConsentStatus::Required;
        formAvailable = true;
    }
    if (done) done(std::nullopt);
}

void LocalConsentService::LoadForm(FormLoaded done) {
    if (!formAvailable) {
        if (done) done(nullptr, ConsentFormError{2, "No consent form is available"});
        return;
    }
    if (done) done(std::make_shared<Form>(self), std::nullopt);
}

void LocalConsentService::Reset() {
    status = ConsentStatus::Unknown;
    formAvailable = false;
    std::error_code ec;
    // A file that does not exist is not an error here, so resetting twice gives no warning.
    std::filesystem::remove(file, ec);
    if (ec) Log::Warning("The stored consent could not be removed: " + ec.message());
}

bool LocalConsentService::StoredObtained() const {
    auto read = AtomicFile::Read(file, kMaxFileBytes);
    if (read.status == AtomicFile::ReadStatus::Missing) return false;
    JsonParseResult parsed = read.status == AtomicFile::ReadStatus::Ok ? ParseJson(read.content) : JsonParseResult();
    if (!parsed || !parsed.Value().is_object()) {
        Log::Warning("The stored consent is damaged; consent will be asked for again");
        return false;
    }
    auto it = parsed.Value().find("status");
    // Any other status counts as not obtained, without a warning.
    return it != parsed.Value().end() && it->is_string() && it->get<std::string>() == "Obtained";
}

void LocalConsentService::StoreObtained() {
    // Set before the write, so a failed write still counts for now; the next RequestInfoUpdate
    // goes by the file again.
    status = ConsentStatus::Obtained;
    nlohmann::json document = {{"status", "Obtained"}};
    if (!AtomicFile::Write(file, WriteJson(document))) Log::Warning("The obtained consent could not be stored");
}
