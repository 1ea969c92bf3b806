// Command line of the desktop program and its windowed and headless runs.
#include "platform/render/game_runner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/device/log.h"
#include "platform/device/time_zone.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/real_time.h"
#include "platform/render/frame_loop.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace engine {

namespace {

bool ParseInt(std::string_view text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// A value that is there and is not the next option.
bool HasValue(const std::vector<std::string>& args, size_t i) {
    return i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0;
}

// Asked for, a scripted run times its frames, so that a stall (a scene change, a level's first frame) shows in the
// log: each frame longer than a 60 fps frame, and the slowest one at the end. In a window the time is the frame's
// update and drawing, not the wait for the next one.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Took(Clock::duration took, int64_t frame) {
        if (took > slowest) {
            slowest = took;
            slowestFrame = frame;
        }
        if (took > std::chrono::microseconds(16667)) {
            char line[96];
            std::snprintf(line, sizeof line, "long frame %lld: %.2f ms", static_cast<long long>(frame),
                          std::chrono::duration<double, std::milli>(took).count());
            Log::Info(line);
        }
    }
    void Report() const {
        char line[96];
        std::snprintf(line, sizeof line, "slowest frame: %.2f ms (frame %lld)",
                      std::chrono::duration<double, std::milli>(slowest).count(), static_cast<long long>(slowestFrame));
        Log::Info(line);
    }

private:
    Clock::duration slowest{};
    int64_t slowestFrame = 0;
};

// The script's frames in a window: the same fixed steps as headless, shown at 60 frames a second.
bool WindowedScriptFrame(Engine& engine, Window& window, FrameTimes* times) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    window.PumpEvents();
    engine.Step(ScriptDriver::kFrameSeconds);
    Clock::duration took = Clock::now() - start;
    if (times) times->Took(took, engine.Frame());
    double wait = FrameLoop::WaitSeconds(60, 0, std::chrono::duration<double>(took).count());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    return !window.CloseRequested();
}

int RunScript(Engine& engine, const RunOptions& options, Window* window, Renderer& renderer) {
    // Local dates come out the same on every machine.
    std::optional<ScopedTimeZone> utc;
    if (!window) utc.emplace(TimeSpan::Zero);
    ScriptDriver::FrameStep step;
    std::optional<FrameTimes> times;
    if (options.frameTimes) times.emplace();
    FrameTimes* timed = times ? &*times : nullptr;
    if (window) {
        step = [&engine, window, timed] { return WindowedScriptFrame(engine, *window, timed); };
    } else if (timed) {
        step = [&engine, timed] {
            FrameTimes::Clock::time_point start = FrameTimes::Clock::now();
            engine.Step(ScriptDriver::kFrameSeconds);
            timed->Took(FrameTimes::Clock::now() - start, engine.Frame());
            return true;
        };
    }
    ScriptDriver driver(engine, step);
    driver.SetRenderer(&renderer);
    // The first frame activates the first scene, so that line 1 already finds its nodes.
    driver.RunFrames(1);
    int code = driver.RunFile(options.script);
    if (times) times->Report();
    return code;
}

// What --help prints: each option with its argument and what it does.
struct OptionHelp {
    const char* option;
    const char* argument;
    const char* what;
};

constexpr OptionHelp kOptions[] = {
    {"--headless", "",
     "run without a window on the software renderer; without a script the bot plays the next "
     "level, claims it, prints the player record and quits"},
    {"--frames", "N", "stop after N frames (a headless run without a script: when the demo is done)"},
    {"--screenshot", "FILE", "save the last frame as a PNG"},
    {"--size", "WxH", "the window's or the headless frame's size in pixels (540x960 and 720x1280 by default)"},
    {"--seed", "N", "seed the random sources (headless and scripted runs use a fixed seed without it)"},
    {"--data-dir", "DIR", "keep the player's files in DIR instead of the usual data directory"},
    {"--script", "FILE", "run the commands of FILE on a fixed 60 fps clock (docs/SCRIPTING.md)"},
    {"--frame-times", "", "with --script: name the frames longer than a 60 fps frame and the slowest one"},
    {"--content", "DIR",
     "start on the game's content in DIR (by default the one beside the program or the checkout's)"},
    {"--help", "", "print these options and quit"},
};

}  // namespace

std::string RunOptions::Usage() {
    std::string text = "Usage: cookgame [options]\n";
    for (const OptionHelp& o : kOptions) {
        // Appended piece by piece (see NodePaths::TreeLines for why).
        std::string head = "  ";
        head += o.option;
        if (*o.argument) {
            head += ' ';
            head += o.argument;
        }
        head.resize(std::max<size_t>(head.size() + 1, 22), ' ');
        text += head;
        text += o.what;
        text += '\n';
    }
    return text;
}

RunOptions RunOptions::Parse(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frame-times") {
            o.frameTimes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            int n = 0;
            if (hasValue && ParseInt(args[i + 1], n) && n >= 0) {
                o.frames = n;
            } else {
                Log::Warning("--frames needs a whole number of frames, 0 or more; left out.");
            }
            if (hasValue) ++i;
        } else if (a == "--screenshot") {
            if (hasValue && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0) {
                o.screenshot = args[++i];
            } else {
                Log::Warning("--screenshot needs a file name; left out.");
            }
        } else if (a == "--script" || a == "--data-dir" || a == "--content") {
            if (HasValue(args, i)) {
                (a == "--script" ? o.script : a == "--data-dir" ? o.dataDir : o.content) = args[++i];
            } else {
                o.error = a + (a == "--script" ? " needs a file name" : " needs a folder name");
                Log::Error(o.error + "; the run stops.");
            }
        } else if (a == "--seed") {
            uint64_t seed = 0;
            std::string_view value = hasValue ? std::string_view(args[i + 1]) : std::string_view();
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (hasValue && !value.empty() && ec == std::errc() && end == value.data() + value.size()) {
                o.seed = seed;
            } else {
                o.error = "--seed needs a whole number, 0 or more";
                Log::Error(o.error + "; the run stops.");
            }
            if (hasValue) ++i;
        } else if (a == "--size") {
            std::string value = hasValue ? args[i + 1] : "";
            size_t x = value.find('x');
            int w = 0, h = 0;
            if (x != std::string::npos && ParseInt(std::string_view(value).substr(0, x), w) &&
                ParseInt(std::string_view(value).substr(x + 1), h) && w > 0 && h > 0 && w <= 8192 && h <= 8192) {
                o.width = w;
                o.height = h;
            } else {
                Log::Warning("--size needs WIDTHxHEIGHT in pixels, such as 720x1280; left out.");
            }
            if (hasValue) ++i;
        } else {
            Log::Warning("Unknown argument '" + a + "'; left out.");
        }
    }
    return o;
}

std::unique_ptr<DataDirectory::ScopedOverride> UseDataDirectory(const RunOptions& options) {
    if (options.dataDir.empty()) return nullptr;
    return std::make_unique<DataDirectory::ScopedOverride>(options.dataDir);
}

int RunGame(Engine& engine, const RunOptions& options) {
    if (!options.error.empty()) return 2;
    if (!options.dataDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(DataDirectory::Path(), ec)) {
            Log::Error("The data directory " + options.dataDir.string() + " cannot be used; the run stops.");
            return 2;
        }
    }
    if (!options.script.empty() && options.frames >= 0) {
        Log::Warning("--frames left out: the script decides how many frames run.");
    }
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> offscreen;
    Renderer* renderer = nullptr;
    if (options.headless) {
        offscreen = Renderer::CreateSoftware(options.width > 0 ? options.width : 720,
                                             options.height > 0 ? options.height : 1280);
        if (!offscreen) return 1;
        renderer = offscreen.get();
    } else {
        Window::Options w;
        if (options.width > 0) {
            w.width = options.width;
            w.height = options.height;
        }
        window = Window::Open(w);
        if (!window) return 1;
        renderer = &window->GetRenderer();
        AudioOutput::Current().OpenAhead();
    }
    // Nobody looks at a headless frame unless a screenshot is taken, and a screenshot draws its own.
    if (!options.headless) renderer->AttachTo(engine);
    // Before the first frame, so that the first scene already draws from these seeds.
    if (options.seed) {
        Random::SeedAll(*options.seed);
    } else if (options.headless || !options.script.empty()) {
        Random::SeedAll(RunOptions::kHeadlessSeed);
    } else {
        Random::SeedFromClock();
    }

    // Fixed frames mean fixed real time too: whatever the game times with the real clock (the launch's limits,
    // service durations, report stamps) reads the frames' time, not how long the machine took to compute them.
    const bool fixedClock = options.headless || !options.script.empty();
    if (fixedClock) RealTime::FollowFrames(true);

    int code = 0;
    if (!options.script.empty()) {
        code = RunScript(engine, options, window.get(), *renderer);
    } else if (options.headless) {
        // Headless frames are of a fixed length, so that a run is the same every time.
        int frames = options.frames >= 0 ? options.frames : RunOptions::kHeadlessFrames;
        FrameLoop loop(engine, nullptr);
        for (int i = 0; i < frames && !loop.Finished(); ++i) engine.Step(1.0 / 60.0);
    } else {
        FrameLoop(engine, window.get()).Run(options.frames);
    }

    if (!options.screenshot.empty() && !renderer->Screenshot(options.screenshot)) code = 1;
    FrameLoop::Leave(engine);
    renderer->Detach();
    if (fixedClock) RealTime::FollowFrames(false);
    return code;
}

}  // namespace engine
