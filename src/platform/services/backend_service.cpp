// The backend service in use.
#include "platform/services/backend_service.h"

#include "platform/services/local_backend_service.h"
#include "platform/services/service_slot.h"

namespace {

ServiceSlot<BackendService>& Slot() {
    static ServiceSlot<BackendService> slot;
    return slot;
}

}  // namespace

BackendService& BackendService::Current() {
    return Slot().Current<LocalBackendService>();
}

// Taking the pointer by value makes the caller give up ownership, which then moves on into the
// slot that Current reads from.
void BackendService::Use(std::unique_ptr<BackendService> service) {
    Slot().Use(std::move(service));
}
