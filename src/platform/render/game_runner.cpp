// Command line of the desktop program and its windowed and headless runs.
#include "platform/render/game_runner.h"

#include <charconv>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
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

}  // namespace

RunOptions RunOptions::Parse(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            o.headless = true;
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

int RunGame(Engine& engine, const RunOptions& options) {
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
    }
    renderer->AttachTo(engine);

    if (options.headless) {
        // Headless frames are of a fixed length, so that a run is the same every time.
        int frames = options.frames >= 0 ? options.frames : RunOptions::kHeadlessFrames;
        FrameLoop loop(engine, nullptr);
        for (int i = 0; i < frames && !loop.Finished(); ++i) engine.Step(1.0 / 60.0);
    } else {
        FrameLoop(engine, window.get()).Run(options.frames);
    }

    int code = 0;
    if (!options.screenshot.empty() && !renderer->Screenshot(options.screenshot)) code = 1;
    FrameLoop::Leave(engine);
    renderer->Detach();
    return code;
}

}  // namespace engine
