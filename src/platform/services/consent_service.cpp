// The consent service in use and the status names.
#include "platform/services/consent_service.h"

#include "platform/engine/reset_registry.h"
#include "platform/services/local_consent_service.h"

namespace {

struct ServiceSlot {
    ServiceSlot() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    std::unique_ptr<ConsentService> service;
};

ServiceSlot& Slot() {
    static ServiceSlot slot;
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
    return "Unknown";
}

ConsentService& ConsentService::Current() {
    auto& slot = Slot();
    if (!slot.service) slot.service = std::make_unique<LocalConsentService>();
    return *slot.service;
}

void ConsentService::Use(std::unique_ptr<ConsentService> service) {
    Slot().service = std::move(service);
}
