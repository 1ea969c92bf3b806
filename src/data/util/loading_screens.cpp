/*
 * Keeps one file-local slot for the live screens; derived classes fill and empty it, and callers
 * must allow for null.
 */
#include "data/util/loading_screens.h"

#include "platform/engine/event.h"

namespace {
engine::InstanceSlot<LoadingScreens> current;
}  // namespace

LoadingScreens* LoadingScreens::Current() {
    return current.Get();
}

void LoadingScreens::SetCurrent(LoadingScreens* screens) {
    current.Set(screens);
}

void LoadingScreens::ClearCurrent(const LoadingScreens* screens) {
    current.ClearIf(screens);
}
