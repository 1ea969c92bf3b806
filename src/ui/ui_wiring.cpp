// The interface's part of what the start-up registers.
#include "ui/ui_wiring.h"

#include "core/game_installers.h"
#include "data/content/content_database.h"
#include "kitchen/scene/kitchen_wiring.h"
#include "ui/level/game_interface_template.h"
#include "ui/worldmap/world_map_scene.h"

namespace ui_wiring {

namespace {

// Runs the kitchen's wiring, then queues the level interface's template registration and the world
// map's scene registration with the game's installers; the content database arrives as an argument
// when the queued function is called.
void RegisterLevelInterface(const ContentDatabase& content) {
    RegisterGameInterfaceTemplates(&content);
}

}  // namespace

void Install() {
    kitchen_wiring::Install();
    GameInstallers::AddTemplates(RegisterLevelInterface);
    GameInstallers::AddScenes(WorldMapScene::Register);
}

}  // namespace ui_wiring
