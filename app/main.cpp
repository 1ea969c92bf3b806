// The desktop game: opens the window (or runs headless, or runs a script) and runs the engine's frame loop from the
// start scene. A headless run without a script plays itself: it presses Play, the kitchen's bot plays the next
// level, the win is claimed and the player record printed (debug/headless_player.h).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/init_scene.h"
#include "debug/autoplay_command.h"
#include "debug/game_commands.h"
#include "debug/headless_player.h"
#include "platform/device/log.h"
#include "platform/device/sdl_audio_output.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/render/game_runner.h"

int main(int argc, char** argv) {
    engine::RunOptions options = engine::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(engine::RunOptions::Usage().c_str(), stdout);
        return 0;
    }
    auto dataDirectory = engine::UseDataDirectory(options);  // before anything reads the player's files
    engine::Engine engine;
    // A headless run stays silent; a windowed one plays through the sound device, opened with the first sound.
    if (!options.headless) engine::AudioOutput::Install(std::make_unique<SdlAudioOutput>());
    GameCommands::Register();
    RegisterAutoplayCommand();
    // Run from anywhere: without a content folder here, the checkout's own is used.
    if (!std::filesystem::is_directory(engine::Resources::ContentRoot())) {
        engine::Resources::SetContentRoot(COOKGAME_CHECKOUT_CONTENT);
    }
    InitScene::StartGame(engine::Resources::ContentRoot());
    // With --frames the demo plays along for that many frames only.
    const bool demo = options.headless && options.script.empty();
    if (demo) {
        if (options.frames < 0) options.frames = HeadlessPlayer::kFrameLimit;
        HeadlessPlayer::Begin();
    }
    int exitCode = engine::RunGame(engine, options);
    if (demo && exitCode == 0 && HeadlessPlayer::LastResult() != HeadlessPlayer::Result::Running) {
        exitCode = HeadlessPlayer::ExitCode();
    }
    engine::AudioOutput::Install(nullptr);  // closes the device before the engine goes
    return exitCode;
}
