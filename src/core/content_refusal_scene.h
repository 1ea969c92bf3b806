#pragma once
// The one screen of a game that cannot start because its content was refused or is incomplete: it says why and
// what to do. Nothing of the game is built behind it, so no player record is made or saved.

#include <string>

class ContentRefusalScene {
public:
    static constexpr const char* kSceneName = "ContentRefused";

    // Registers the screen with `reason` and loads it.
    static void Show(const std::string& reason);
};
