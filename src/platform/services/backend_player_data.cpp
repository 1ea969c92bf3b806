// The backend per-player data service in use.
#include "platform/services/backend_player_data.h"

#include "platform/services/local_backend_player_data.h"
#include "platform/services/service_slot.h"

namespace {

// The slot is a function-local static, so it is built on the first call, and Current and Use below
// both reach that same one.
ServiceSlot<BackendPlayerData>& Slot() {
    static ServiceSlot<BackendPlayerData> slot;
    return slot;
}

}  // namespace

BackendPlayerData& BackendPlayerData::Current() {
    return Slot().Current<LocalBackendPlayerData>();
}

void BackendPlayerData::Use(std::unique_ptr<BackendPlayerData> service) {
    Slot().Use(std::move(service));
}
