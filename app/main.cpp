// The desktop game: opens the window (or runs headless) and runs the engine's frame loop.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/demo_scene.h"
#include "platform/render/game_runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options = engine::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    engine::Engine engine;
    engine::RegisterDemoScene();
    engine::SceneManager::LoadScene(std::string(engine::kDemoScene));
    return engine::RunGame(engine, options);
}
