// The backend service in use.
#include "platform/services/backend_service.h"

#include "platform/engine/reset_registry.h"
#include "platform/services/local_backend_service.h"

namespace {

struct ServiceSlot {
    ServiceSlot() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    std::unique_ptr<BackendService> service;
};

ServiceSlot& Slot() {
    static ServiceSlot slot;
    return slot;
}

}  // namespace

BackendService& BackendService::Current() {
    auto& slot = Slot();
    if (!slot.service) slot.service = std::make_unique<LocalBackendService>();
    return *slot.service;
}

void BackendService::Use(std::unique_ptr<BackendService> service) {
    Slot().service = std::move(service);
}
