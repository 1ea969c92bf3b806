// The backend per-player data service in use.
#include "platform/services/backend_player_data.h"

#include "platform/engine/reset_registry.h"
#include "platform/services/local_backend_player_data.h"

namespace {

struct ServiceSlot {
    ServiceSlot() {
        engine::ResetRegistry::Register([this] { service.reset(); });
    }
    std::unique_ptr<BackendPlayerData> service;
};

ServiceSlot& Slot() {
    static ServiceSlot slot;
    return slot;
}

}  // namespace

BackendPlayerData& BackendPlayerData::Current() {
    auto& slot = Slot();
    if (!slot.service) slot.service = std::make_unique<LocalBackendPlayerData>();
    return *slot.service;
}

void BackendPlayerData::Use(std::unique_ptr<BackendPlayerData> service) {
    Slot().service = std::move(service);
}
