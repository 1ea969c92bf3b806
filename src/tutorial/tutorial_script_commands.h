#pragma once
// Script commands that play the tutorials the way a player does: by the spotlight's holes, not by node paths.

namespace tutorial_script_commands {

// Registers "tap-hole" and "dump holes" with the script driver.
void Register();

}  // namespace tutorial_script_commands
