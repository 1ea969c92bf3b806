// The desktop game: opens the window (or runs headless, or runs a script) and runs the engine's frame loop from the
// start scene. A headless run without a script plays itself: it presses Play, the kitchen's bot plays the next
// level, the win is claimed and the player record printed (debug/headless_player.h). A game whose content is not
// found, refused or incomplete shows why instead and ends with exit code 3.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/game_sounds.h"
#include "core/init_scene.h"
#include "debug/autoplay_command.h"
#include "debug/game_commands.h"
#include "debug/headless_player.h"
#include "platform/device/content_folder.h"
#include "platform/device/log.h"
#include "platform/device/sdl_audio_output.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/render/game_runner.h"
#include "platform/ui/image.h"
#include "tutorial/game_wiring.h"
#include "tutorial/tutorial_wiring.h"

namespace {

// The exit code of a game whose content is refused or incomplete.
constexpr int kContentRefusedExit = 3;

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options = engine::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(engine::RunOptions::Usage().c_str(), stdout);
        return 0;
    }
    auto dataDirectory = engine::UseDataDirectory(options);  // before anything reads the player's files
    engine::Engine engine;
    // A headless run stays silent; a windowed one plays through the sound device, opened with the first sound.
    if (!options.headless) {
        engine::AudioOutput::Install(std::make_unique<SdlAudioOutput>());
        GameSounds::Register();  // their scores only; the window's device makes them ahead (OpenAhead)
    }
    game_wiring::Install();  // the kitchens, interfaces, maps and lessons the start-up builds
    GameCommands::Register();
    tutorial_wiring::Install();
    RegisterAutoplayCommand();
    // Only the game's own content, known by its manifest: never a "content" folder the working directory happens
    // to hold. Without it nothing of the game is built, so no record is made or saved.
    const ContentFolder::Found content = ContentFolder::Locate(
        options.content, ContentFolder::Places(ContentFolder::Executable(), COOKGAME_CHECKOUT_CONTENT));
    bool started = false;
    if (content.error.empty()) {
        engine::Resources::SetContentRoot(content.folder);
        engine::Image::PreloadNaturalSizes();
        started = InitScene::StartGame(content.folder);
    } else {
        InitScene::Refuse(content.error);
    }
    if (!started) {
        // The refusal stays on screen (in a window, until it is closed); no script runs without the game.
        options.script.clear();
        const int code = engine::RunGame(engine, options);
        engine::AudioOutput::Install(nullptr);
        return code == 2 ? code : kContentRefusedExit;
    }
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
