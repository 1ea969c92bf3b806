// Test program entry: dummy SDL drivers, a private data directory, quiet console.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "tutorial/game_wiring.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dir = (std::filesystem::temp_directory_path() / "cookgame-test-XXXXXX").string();
    if (mkdtemp(dir.data())) setenv("COOKGAME_DATA_DIR", dir.c_str(), 1);
    if (!std::getenv("COOKGAME_TEST_LOG")) Log::SetConsoleEcho(false);
    // The network clock of a test that brings no time server of its own asks this machine, never the internet.
    setenv("COOKGAME_NTP_HOST", "127.0.0.1", 1);
    setenv("COOKGAME_NTP_TIMEOUT_MS", "100", 1);
    // Tests share one process per program: keep the device preferences in memory.
    Preferences::UseInMemory();
    // What the start-up builds from the folders above the core, as the game wires it.
    game_wiring::Install();
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return result;
}
