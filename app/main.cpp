// The desktop game: opens the window (or runs headless, or runs a script) and runs the engine's frame loop from the
// start scene. A headless run without a script plays itself: it presses Play once the launch shows it, and the
// kitchen's bot plays the level. A game whose content is not found, refused or incomplete shows why instead and
// ends with exit code 3.
#include <memory>
#include <string>
#include <vector>

#include "core/init_controller.h"
#include "core/init_scene.h"
#include "debug/autoplay_command.h"
#include "debug/game_commands.h"
#include "platform/device/content_folder.h"
#include "platform/device/log.h"
#include "platform/device/sdl_audio_output.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/game_runner.h"

namespace {

// The exit code of a game whose content is refused or incomplete.
constexpr int kContentRefusedExit = 3;

// A headless run long enough for the launch (the watchdog's 12 s at the most) and the bot's first level.
constexpr int kHeadlessPlayFrames = 60 * 90;

// The headless player: presses Play once, as soon as the launch shows it, and switches the bot on.
class HeadlessPlayer : public engine::Component {
protected:
    void Update() override {
        if (pressed) return;
        engine::Node* node = engine::NodePaths::Find("InitController");
        auto* launch = node ? node->GetComponent<InitController>() : nullptr;
        if (!launch || !launch->InitializationFinalized()) return;
        pressed = true;
        Log::Info("Headless player: pressing Play");
        launch->OnPlayButtonClick();
        // And the kitchen's bot plays the level it leads to.
        SetAutoplay(true);
    }

private:
    bool pressed = false;
};

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options = engine::RunOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    auto dataDirectory = engine::UseDataDirectory(options);  // before anything reads the player's files
    engine::Engine engine;
    // A headless run stays silent; a windowed one plays through the sound device, opened with the first sound.
    if (!options.headless) engine::AudioOutput::Install(std::make_unique<SdlAudioOutput>());
    GameCommands::Register();
    RegisterAutoplayCommand();
    // Only the game's own content, known by its manifest: never a "content" folder the working directory happens
    // to hold. Without it nothing of the game is built, so no record is made or saved.
    const ContentFolder::Found content = ContentFolder::Locate(
        options.content, ContentFolder::Places(ContentFolder::Executable(), COOKGAME_CHECKOUT_CONTENT));
    bool started = false;
    if (content.error.empty()) {
        engine::Resources::SetContentRoot(content.folder);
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
    if (options.headless && options.script.empty()) {
        if (options.frames < 0) options.frames = kHeadlessPlayFrames;
        auto player = std::make_unique<engine::Node>("HeadlessPlayer");
        player->AddComponent<HeadlessPlayer>();
        engine::SceneManager::DontDestroyOnLoad(engine::Instantiate(std::move(player)));
    }
    const int exitCode = engine::RunGame(engine, options);
    engine::AudioOutput::Install(nullptr);  // closes the device before the engine goes
    return exitCode;
}
