// The root controller's answers, or the stand-ins while it is not there.
#include "core/core_host.h"

#include "platform/device/device_clock.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace {

// Sends static questions to the installed host, or answers them itself while the slot is empty.
// The slot is read on each call, so installing or removing a host takes effect with the next
// question.
engine::InstanceSlot<CoreHost>& Slot() {
    static engine::InstanceSlot<CoreHost> slot;
    return slot;
}

// Waiting a frame means the callback does not run inside the Connectivity call, and the
// reachability is read when the answer is given. An empty callback is skipped.
engine::Routine AnswerNextFrame(std::function<void(bool)> onResponse) {
    co_await engine::Wait::NextFrame();
    if (onResponse) onResponse(DeviceInfo::InternetReachability() != Reachability::NotReachable);
}

}  // namespace

void CoreHost::Set(CoreHost* host) {
    Slot().Set(host);
}

CoreHost* CoreHost::Get() {
    return Slot().Get();
}

const GameSettingsSO* CoreHost::Settings() {
    return Get() ? Get()->GameSettings() : nullptr;
}

const GameIDsSO* CoreHost::Identifiers() {
    return Get() ? Get()->GameIDs() : nullptr;
}

DateTime CoreHost::GameTime() {
    return Get() ? Get()->GetTime() : DeviceClock::UtcNow();
}

void CoreHost::Connectivity(std::function<void(bool)> onResponse, engine::Component* owner) {
    if (CoreHost* host = Get()) {
        host->CheckInternet(std::move(onResponse), owner);
        return;
    }
    // A routine on the owner ends with it, so a destroyed owner hears nothing.
    if (owner && owner->IsActiveAndEnabled()) {
        (void)owner->StartRoutine(AnswerNextFrame(std::move(onResponse)));
        return;
    }
    // Reached with a null, inactive or disabled owner. The callback is dropped uncalled, so a
    // caller cannot count on an answer.
    Log::Warning("Connectivity check without a live owner: no answer.");
}

bool CoreHost::JustWon() {
    return Get() && Get()->JustWonGame();
}

int CoreHost::NextRestaurantWorld() {
    return Get() ? Get()->GetWorldIndexNextRestaurant() : 0;
}

int CoreHost::NextRestaurant() {
    return Get() ? Get()->GetNextRestaurantIndex() : 0;
}

void CoreHost::Restart() {
    if (CoreHost* host = Get()) {
        host->RestartGame();
        return;
    }
    Log::Warning("Restart asked for without a root controller.");
}
