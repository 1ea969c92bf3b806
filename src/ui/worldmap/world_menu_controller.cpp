// The world map's scene controller.
#include "ui/worldmap/world_menu_controller.h"

#include "platform/engine/reset_registry.h"

bool WorldMenuController::InterruptAutoOpen = false;

namespace {
const int interruptReset = engine::ResetRegistry::Register([] { WorldMenuController::InterruptAutoOpen = false; });
}  // namespace
