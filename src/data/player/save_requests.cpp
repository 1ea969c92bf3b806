// The installed save manager.
#include "data/player/save_requests.h"

#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace {
// Passes save requests to the one installed manager, which Set replaces and the reset registry
// clears; with none installed, a request is logged and dropped.
SaveRequests*& Installed() {
    static SaveRequests* manager = nullptr;
    // A local static, so the reset is registered once, on first use; the callback needs no capture
    // because `manager` is static too.
    static const int registered = engine::ResetRegistry::Register([] { manager = nullptr; });
    (void)registered;
    return manager;
}
}  // namespace

SaveRequests* SaveRequests::Get() {
    return Installed();
}

void SaveRequests::Set(SaveRequests* manager) {
    Installed() = manager;
}

void SaveRequests::Save(bool saveCloud) {
    if (SaveRequests* manager = Installed()) {
        manager->RequestSave(saveCloud);
    } else {
        Log::Info("Save requested before the save manager exists; nothing written");
    }
}

void SaveRequests::LocalSave() {
    if (SaveRequests* manager = Installed()) {
        manager->RequestLocalSave();
    } else {
        Log::Info("Local save requested before the save manager exists; nothing written");
    }
}
