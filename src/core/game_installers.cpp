// The installers the folders above the core added, run where the start-up registers what it builds.
#include "core/game_installers.h"

#include <algorithm>
#include <vector>

#include "platform/device/log.h"

namespace {

// Keeps two lists of plain function pointers, one for templates and one for scenes, and calls
// their entries later with the content database. Each list is a function-local static, built on
// first use, so wiring code may add to it however early it runs. A run does not empty its list, so
// a second run calls the same installers again.
std::vector<GameInstallers::Installer>& Templates() {
    static std::vector<GameInstallers::Installer> installers;
    return installers;
}

std::vector<GameInstallers::Installer>& Scenes() {
    static std::vector<GameInstallers::Installer> installers;
    return installers;
}

void Add(std::vector<GameInstallers::Installer>& list, GameInstallers::Installer installer) {
    // Null is dropped here, so Run can call each entry unchecked.
    if (installer && std::find(list.begin(), list.end(), installer) == list.end()) list.push_back(installer);
}

void Run(const std::vector<GameInstallers::Installer>& list, const ContentDatabase& content, const char* what) {
    if (list.empty()) {
        Log::Error(std::string("No ") + what + " to register: the program did not wire the folders above the core");
        return;
    }
    // An installer must not add to the list being walked: growth could move the vector's storage
    // under this loop.
    for (GameInstallers::Installer installer : list) installer(content);
}

}  // namespace

void GameInstallers::AddTemplates(Installer installer) {
    Add(Templates(), installer);
}

void GameInstallers::AddScenes(Installer installer) {
    Add(Scenes(), installer);
}

void GameInstallers::RunTemplates(const ContentDatabase& content) {
    Run(Templates(), content, "kitchen scenes or level templates");
}

void GameInstallers::RunScenes(const ContentDatabase& content) {
    Run(Scenes(), content, "world maps");
}
