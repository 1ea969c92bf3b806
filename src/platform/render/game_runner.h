#pragma once
// How the desktop program runs the engine: in a window until it is closed, or headless for a number of
// frames on the software renderer, with an optional screenshot at the end; or, with a script, as long as the
// script's commands run (docs/SCRIPTING.md), headless on a fixed 60 fps clock with fixed seeds and the local
// time zone at UTC, so that a run comes out the same every time.
//   cookgame [--frames N] [--screenshot FILE] [--size WxH] [--seed N] [--content DIR]
//   cookgame --headless [--frames N] [--screenshot FILE] [--size WxH] [--seed N] [--content DIR]
//   cookgame --headless --data-dir DIR --script FILE [--seed N] [--content DIR]

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/data_directory.h"

namespace engine {

class Engine;

struct RunOptions {
    static constexpr int kHeadlessFrames = 60;
    // The random sources' seed of a headless or scripted run without --seed (a windowed game seeds from the clock).
    static constexpr uint64_t kHeadlessSeed = 20240301;

    bool headless = false;
    // -1: until the window closes (headless: kHeadlessFrames).
    int frames = -1;
    std::filesystem::path screenshot;
    // 0: the defaults (a 540 x 960 window; a 720 x 1280 headless frame).
    int width = 0;
    int height = 0;
    // Commands to run instead of a number of frames; empty: none.
    std::filesystem::path script;
    // The player's files go here instead of the usual data directory; empty: the usual one.
    std::filesystem::path dataDir;
    // The game's content folder (it must hold the game's manifest); empty: found where the game is installed.
    std::filesystem::path content;
    std::optional<uint64_t> seed;
    // --frame-times: a headless scripted run names its frames longer than a 60 fps frame and its slowest one
    // (times differ from run to run, so the log of two runs is no longer the same).
    bool frameTimes = false;
    // --help (or -h): print Usage and run nothing.
    bool help = false;
    // Why the command line cannot be run as written; empty when it can.
    std::string error;

    // Unknown or malformed arguments get a warning and are left out, except a malformed --script, --data-dir,
    // --content or --seed: a scripted check must not go on against the wrong data, so these set `error`.
    static RunOptions Parse(const std::vector<std::string>& args);
    // The program's options, one a line, for --help.
    static std::string Usage();
};

// Points the data directory at --data-dir while the returned guard lives (null without one). The program
// calls it first, before anything reads the data directory.
std::unique_ptr<DataDirectory::ScopedOverride> UseDataDirectory(const RunOptions& options);

// Runs the engine as the options say; returns the program's exit code: 0; 1 when no window could open, the
// screenshot could not be written or a script line failed; 2 when the command line or the data directory
// cannot be used.
int RunGame(Engine& engine, const RunOptions& options);

}  // namespace engine
