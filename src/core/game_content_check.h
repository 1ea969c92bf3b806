#pragma once
// What the game cannot start without, checked before anything of the game is built: loaded content that holds
// the game settings and the other assets the persistent root takes by name, at least one world whose first
// restaurant has its kitchen scene in scenes/ and a playable level, the scenes of the other open restaurants, and the
// localization table with a column of texts for every language the settings support. A folder that passes the loader's
// own checks can still lack all of this (an empty folder passes them), and a game started without it would make and
// save an empty record.

#include <filesystem>
#include <string>
#include <vector>

class ContentDatabase;

class GameContentCheck {
public:
    // Every reason the loaded `content` of `folder` cannot start the game; none when it can.
    static std::vector<std::string> Problems(const ContentDatabase& content, const std::filesystem::path& folder);
};
