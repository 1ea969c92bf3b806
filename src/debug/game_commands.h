#pragma once
// The game's own script commands (docs/SCRIPTING.md): `level W R L D`, a debug start straight into a level, and
// `streak N`, `food-truck N` and `food-festival N`, which start the timed events' levels;
// `inventory ITEM N`, `stars W R L N` and `language NAME`, which stand the player where a script needs them; and
// `dump record`, the player record's three documents as JSON, one line each. Registered once the engine exists.

#include <string>

class GameCommands {
public:
    static void Register();

    // Sets the root controller up for the level (world, restaurant and level 1-based, difficulty 0-based) and loads
    // its kitchen with saving allowed; false with `error` when the root, the content or the loader cannot.
    static bool StartLevel(int world, int restaurant, int level, int difficulty, std::string& error);
    // "player: {...}", "progress: {...}", "achievements: {...}"; empty without a player record.
    static std::string RecordLines();
};
