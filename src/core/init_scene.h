#pragma once
// The start scene as the game builds it ("InitScene"): the persistent root and the backend client (made once; on
// a restart the live ones stay), the splash with the version line, Play, the social and contact buttons, the
// force-update panel, the progress choice, the black fade and the start controller with its references. It also
// registers the scenes the folders above added to GameInstallers: every world's map ("World1", ...).

#include <filesystem>
#include <functional>
#include <string>

#include "core/persistent_root.h"

class ContentDatabase;

namespace engine {
class AnimationLibrary;
}

class InitScene {
public:
    // Registers "InitScene" and the world maps with the scene manager. The content must outlive every load.
    static void Register(const ContentDatabase& content);
    // The game's start: the content of `contentFolder` into the main database (once), the scene list, the kitchen
    // scenes, the start scene, which it loads. When the content is refused or incomplete (GameContentCheck),
    // nothing of the game is built, so no record is made or saved: false, with the reason in `refusal`, on the
    // console and on the refusal screen, which loads instead.
    static bool StartGame(const std::filesystem::path& contentFolder, std::string* refusal = nullptr);
    // The game cannot start: `reason` on the console and on the refusal screen, which loads (content that is not
    // the game's own, or refused).
    static void Refuse(const std::string& reason);
    // The outside services the persistent root is made over (tests script them); unset (and after the reset
    // registry), the desktop stand-ins.
    static void SetRootServices(std::function<PersistentRootServices()> make);
};
