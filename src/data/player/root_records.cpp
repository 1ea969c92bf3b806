// The slot the root controller installs itself in.
#include "data/player/root_records.h"

#include "platform/engine/event.h"

namespace {
// Holds one slot for the installed root, created on first use; installing, clearing and reading
// all go through it.
engine::InstanceSlot<RootRecords>& Slot() {
    static engine::InstanceSlot<RootRecords> slot;
    return slot;
}
}  // namespace

void RootRecords::Set(RootRecords* root) {
    Slot().Set(root);
}

void RootRecords::ClearIf(const RootRecords* root) {
    Slot().ClearIf(root);
}

RootRecords* RootRecords::Get() {
    return Slot().Get();
}

// Asks the root on each call, so no record pointer is kept here.
NewPlayerData* RootRecords::Player() {
    RootRecords* root = Get();
    return root ? root->PlayerData() : nullptr;
}
