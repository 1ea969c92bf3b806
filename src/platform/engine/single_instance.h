#pragma once
// The guard of a manager that must exist once: a scene loaded again brings its own copy of the manager, and that
// second copy destroys its node in Awake while the first one keeps the slot.

#include "platform/engine/event.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"

namespace engine {

// True when the slot already holds another live instance; self's node is then destroyed and self must stop.
template <class T>
bool DestroyIfDuplicate(const InstanceSlot<T>& slot, T* self) {
    if (!slot || slot.Get() == self) return false;
    Destroy(self->GetNode());
    return true;
}

}  // namespace engine
