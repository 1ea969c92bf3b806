#pragma once
// The desktop window the game plays in: a resizable portrait window titled "Cookgame" with its
// renderer. Each frame it hands the system's events to the game: mouse presses, moves while pressed
// and releases, and the first finger's touches, become PointerInput events (screen pixels, origin at
// the lower left); Escape, P and Space reach Keyboard; resizing sets Screen; focus and minimising reach
// the engine's focus and pause hooks; closing asks the engine to quit.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/math.h"
#include "platform/render/sdl_handles.h"

union SDL_Event;

namespace engine {

class Renderer;
class SpriteLibrary;

class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Cookgame";
    };

    // Null, with an error line that says why and points to --headless, when no window can open.
    static std::unique_ptr<Window> Open(const Options& options, std::shared_ptr<SpriteLibrary> library = nullptr);
    static std::unique_ptr<Window> Open() { return Open(Options{}); }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Why there is no display to open a window on; empty when there is one. A chosen SDL video driver
    // (SDL_VIDEODRIVER) counts as a display.
    static std::string MissingDisplayReason();

    Renderer& GetRenderer() { return *renderer; }
    // Handles every event that has arrived.
    void PumpEvents();
    // The player closed the window (or the system asked the program to end).
    bool CloseRequested() const { return closeRequested; }

    // Window coordinates (top-left origin, in window points) to screen pixels (lower-left origin), for a
    // window drawn at drawableSize pixels; the point is the centre of the pixel under it.
    static Vec2 ToScreenPoint(Vec2 windowPoint, Vec2 windowSize, Vec2 drawableSize);
    // A touch at normalised window coordinates (0..1 from the top left) to screen pixels.
    static Vec2 TouchToScreenPoint(Vec2 normalised, Vec2 drawableSize);

private:
    Window(WindowPtr window, std::unique_ptr<Renderer> renderer);
    void Handle(const SDL_Event& event);
    void FlushMove();
    Vec2 DrawableSize() const;
    Vec2 WindowSize() const;

    WindowPtr window;
    std::unique_ptr<Renderer> renderer;
    bool closeRequested = false;
    bool minimized = false;
    bool mouseDown = false;
    bool fingerDown = false;
    int64_t finger = 0;
    bool movePending = false;
    Vec2 pendingMove;
};

}  // namespace engine
