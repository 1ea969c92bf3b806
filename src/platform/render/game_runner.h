#pragma once
// How the desktop program runs the engine: in a window until it is closed, or headless for a number of
// frames on the software renderer, with an optional screenshot at the end.
//   cookgame [--frames N] [--screenshot FILE] [--size WxH]
//   cookgame --headless [--frames N] [--screenshot FILE] [--size WxH]

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class Engine;

struct RunOptions {
    static constexpr int kHeadlessFrames = 60;

    bool headless = false;
    // -1: until the window closes (headless: kHeadlessFrames).
    int frames = -1;
    std::filesystem::path screenshot;
    // 0: the defaults (a 540 x 960 window; a 720 x 1280 headless frame).
    int width = 0;
    int height = 0;

    // Unknown or malformed arguments get a warning and are left out.
    static RunOptions Parse(const std::vector<std::string>& args);
};

// Runs the engine as the options say; returns the program's exit code (1 when no window could open or
// the screenshot could not be written).
int RunGame(Engine& engine, const RunOptions& options);

}  // namespace engine
