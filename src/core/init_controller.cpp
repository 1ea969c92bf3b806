// The start scene's class-level flags, cleared by the reset registry.
#include "core/init_controller.h"

#include "platform/engine/reset_registry.h"

bool InitController::GameRestart = false;
bool InitController::ForceCompare = false;

namespace {
const int registered = engine::ResetRegistry::Register([] {
    InitController::GameRestart = false;
    InitController::ForceCompare = false;
});
}  // namespace
