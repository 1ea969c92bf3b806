// The consent service in use and the status names.
#include "platform/services/consent_service.h"

#include "platform/services/local_consent_service.h"
#include "platform/services/service_slot.h"

namespace {

ServiceSlot<ConsentService>& Slot() {
    static ServiceSlot<ConsentService> slot;
    return slot;
}

}  // namespace

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // The switch covers the four enumerators, so only a value outside them, such as one cast from
    // an integer, gets here; it reads as Unknown.
    return "Unknown";
}

ConsentService& ConsentService::Current() {
    return Slot().Current<LocalConsentService>();
}

// The slot takes over ownership, so callers reach the installed service through Current from then
// on.
void ConsentService::Use(std::unique_ptr<ConsentService> service) {
    Slot().Use(std::move(service));
}
