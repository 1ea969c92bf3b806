// SDL window, its renderer and the translation of system events into the game's input.
#include "platform/render/window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"

namespace engine {

namespace {

// A variable set to an empty string counts as unset, so DISPLAY="" is treated like a missing
// DISPLAY.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Gives back exactly the subsystems that Open started, so the flags here and in Open must match.
// SDL counts subsystem starts, so each successful start needs one call of this.
void QuitVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace

std::string Window::MissingDisplayReason() {
    // Tested before the display variables because a driver such as SDL's "dummy" needs no display
    // server at all.
    if (EnvSet("SDL_VIDEODRIVER")) return {};
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

std::unique_ptr<Window> Window::Open(const Options& options, std::shared_ptr<SpriteLibrary> library) {
    std::string missing = MissingDisplayReason();
    // SDL is started only when no reason was found, so an earlier reason is kept and never
    // replaced by SDL's own error text.
    if (missing.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        missing = std::string("the video system did not start: ") + SDL_GetError();
    }
    if (!missing.empty()) {
        Log::Error("No display to open the game's window on (" + missing +
                   "). Run with --headless (./play --headless) to play without a window.");
        return nullptr;
    }
    // Sizes of zero or below are raised to 1. With high-DPI allowed, the drawable can have more
    // pixels than the window has points, which is why pointer positions are scaled in
    // ToScreenPoint.
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, options.width), std::max(1, options.height),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        Log::Error(std::string("Cannot open the game's window: ") + SDL_GetError() +
                   ". Run with --headless to play without a window.");
        QuitVideo();
        return nullptr;
    }
    auto renderer = Renderer::CreateForWindow(window.get(), std::move(library));
    if (!renderer) {
        // Reset by hand, since the local would otherwise be destroyed on return, after QuitVideo
        // has already shut the video system down.
        window.reset();
        QuitVideo();
        return nullptr;
    }
    Log::Info("Window open: " + std::to_string(renderer->Width()) + "x" + std::to_string(renderer->Height()) +
              " pixels, " + renderer->Name() + " renderer.");
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(window), std::move(renderer)));
}

// Screen gets the renderer's pixel size, not the window's size in points, so that it shares its
// unit with the pointer positions.
Window::Window(WindowPtr w, std::unique_ptr<Renderer> r) : window(std::move(w)), renderer(std::move(r)) {
    Screen::SetSize(renderer->Width(), renderer->Height());
}

Window::~Window() {
    // The renderer goes before the window it was created for, and both before the video system.
    // Left to the members' own destruction, they would outlive QuitVideo, because members are
    // destroyed after this body.
    renderer.reset();
    window.reset();
    QuitVideo();
}

// The half point aims at the middle of the point, and subtracting from the height flips the y
// axis. With a 540x960 window drawn at 1080x1920 the scale is 2, so (0, 0) becomes (1, 1919) and
// (539, 959) becomes (1079, 1).
Vec2 Window::ToScreenPoint(Vec2 p, Vec2 windowSize, Vec2 drawableSize) {
    // A window size of zero falls back to scale 1 instead of dividing by zero.
    float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
    float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
    return {(p.x + 0.5f) * sx, drawableSize.y - (p.y + 0.5f) * sy};
}

// Normalised positions need no window size and no half-point shift: (0.25, 0.25) on 1080x1920
// gives (270, 1440).
Vec2 Window::TouchToScreenPoint(Vec2 n, Vec2 drawableSize) {
    return {n.x * drawableSize.x, (1 - n.y) * drawableSize.y};
}

Vec2 Window::DrawableSize() const {
    return {static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())};
}

Vec2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Sends a move that no later release has flushed, so it reaches the game in this pump and not
    // in the next.
    FlushMove();
}

void Window::FlushMove() {
    // Several moves between two frames reach the game as the last one.
    if (!movePending) return;
    movePending = false;
    PointerInput::Move(pendingMove);
}

void Window::Handle(const SDL_Event& e) {
    auto mousePoint = [&](int x, int y) {
        return ToScreenPoint({static_cast<float>(x), static_cast<float>(y)}, WindowSize(), DrawableSize());
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as finger events; SDL's mouse copies of them are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
            FlushMove();
            mouseDown = true;
            PointerInput::Down(mousePoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Motion without a held left button is dropped, so hovering never reaches
            // PointerInput.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            movePending = true;
            pendingMove = mousePoint(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only when its press was accepted. A button pressed while a finger
            // was down left mouseDown false, so its release is ignored too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            // The waiting move goes out before the release; otherwise PumpEvents would deliver it
            // after Up.
            FlushMove();
            mouseDown = false;
            PointerInput::Up(mousePoint(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown || mouseDown) break;  // the first finger is the pointer
            fingerDown = true;
            // Until this finger lifts, the others are ignored. One that is still down afterwards
            // does not take over, because only a new SDL_FINGERDOWN claims the pointer.
            finger = e.tfinger.fingerId;
            PointerInput::Down(TouchToScreenPoint({e.tfinger.x, e.tfinger.y}, DrawableSize()));
            break;
        case SDL_FINGERMOTION:
            // The id alone is not enough: `finger` keeps its old value after the touch has ended.
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            movePending = true;
            pendingMove = TouchToScreenPoint({e.tfinger.x, e.tfinger.y}, DrawableSize());
            break;
        case SDL_FINGERUP:
            if (!fingerDown || e.tfinger.fingerId != finger) break;
            FlushMove();
            fingerDown = false;
            PointerInput::Up(TouchToScreenPoint({e.tfinger.x, e.tfinger.y}, DrawableSize()));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send repeated key-downs; skipping them leaves one Press
            // per physical press.
            if (e.key.repeat) break;
            Key key;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                // Android's Back button acts as Escape.
                case SDLK_AC_BACK:
                    key = Key::Escape;
                    break;
                case SDLK_p:
                    key = Key::P;
                    break;
                case SDLK_SPACE:
                    key = Key::Space;
                    break;
                default:
                    // Leaves Handle altogether; a break would only leave the inner switch and go
                    // on with `key` unset.
                    return;
            }
            if (e.type == SDL_KEYDOWN) {
                Keyboard::Press(key);
            } else {
                Keyboard::Release(key);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size is read from the renderer because the event carries window points,
                    // which differ from pixels on a high-DPI display.
                    Screen::SetSize(renderer->Width(), renderer->Height());
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (Engine::Exists()) Engine::Current().SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (Engine::Exists()) Engine::Current().SetApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag lets a repeated minimise event through only once, so pause and
                    // resume reach the engine in pairs.
                    if (minimized) break;
                    minimized = true;
                    if (Engine::Exists()) Engine::Current().SetApplicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (!minimized) break;  // also sent after un-maximising
                    minimized = false;
                    if (Engine::Exists()) Engine::Current().SetApplicationPause(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // Recorded even when no engine exists, so CloseRequested still reports it. SDL
                    // also sends SDL_QUIT once the last window is closed, so a single click can
                    // run both this case and that one.
                    closeRequested = true;
                    if (Engine::Exists()) Engine::Current().Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_QUIT:
            closeRequested = true;
            if (Engine::Exists()) Engine::Current().Quit();
            break;
        default:
            break;
    }
}

}  // namespace engine
