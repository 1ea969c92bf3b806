// The desktop game: opens the window (or runs headless, or runs a script) and runs the engine's frame loop.
#include <memory>
#include <string>
#include <vector>

#include "platform/device/sdl_audio_output.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/demo_scene.h"
#include "platform/render/game_runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options = engine::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    auto dataDirectory = engine::UseDataDirectory(options);  // before anything reads the player's files
    engine::Engine engine;
    // A headless run stays silent; a windowed one plays through the sound device, opened with the first sound.
    if (!options.headless) engine::AudioOutput::Install(std::make_unique<SdlAudioOutput>());
    engine::RegisterDemoScene();
    engine::SceneManager::LoadScene(std::string(engine::kDemoScene));
    const int exitCode = engine::RunGame(engine, options);
    engine::AudioOutput::Install(nullptr);  // closes the device before the engine goes
    return exitCode;
}
