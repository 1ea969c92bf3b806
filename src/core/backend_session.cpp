// The installed backend session, or the answers of a game without one.
#include "core/backend_session.h"

#include "platform/engine/event.h"

namespace {

// Forwards each static question to the one session held in a function-local slot, created on first
// use, and answers false, zero or nothing while that slot is empty.
engine::InstanceSlot<BackendSession>& Slot() {
    static engine::InstanceSlot<BackendSession> slot;
    return slot;
}

}  // namespace

void BackendSession::Set(BackendSession* session) {
    Slot().Set(session);
}

BackendSession* BackendSession::Get() {
    return Slot().Get();
}

bool BackendSession::LoggedIn() {
    // The null test must come first, as it stops the call on a missing session.
    return Get() && Get()->IsUserLogged();
}

int BackendSession::TotalPurchaseValue() {
    return Get() ? Get()->TotalValueUSD() : 0;
}

void BackendSession::LogOutPlayer() {
    if (BackendSession* session = Get()) session->LogOut();
}

void BackendSession::RefreshPlayerInventory() {
    if (BackendSession* session = Get()) session->RefreshInventory();
}
