// The window's events reaching the game: pointer, touches, keys and closing (SDL's dummy video driver).
#include "platform/render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/renderer.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Sets an environment variable (or clears it for null) while it lives.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the tests
    // pass literals.
    ScopedEnv(const char* name, const char* value) : name(name) {
        // Copied into a string before the variable changes, because setenv or unsetenv may
        // invalidate what getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again, not left behind as an empty one.
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

// Either display variable is enough, and a chosen video driver needs neither. The last case shows
// that variables set to an empty string count as not set.
TEST(WindowDisplay, IsMissingWithoutDisplayVariablesUnlessAVideoDriverIsChosen) {
    struct Case {
        const char* driver;
        const char* display;
        const char* wayland;
        bool missing;
    } cases[] = {{nullptr, nullptr, nullptr, true},
                 {nullptr, ":0", nullptr, false},
                 {nullptr, nullptr, "wayland-0", false},
                 {"dummy", nullptr, nullptr, false},
                 {nullptr, "", "", true}};
    for (const Case& c : cases) {
        // The three guards live for one round of the loop, so each case starts from the original
        // environment and not from what the previous case left.
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver), display("DISPLAY", c.display),
            wayland("WAYLAND_DISPLAY", c.wayland);
        EXPECT_EQ(!Window::MissingDisplayReason().empty(), c.missing)
            << (c.driver ? c.driver : "-") << " " << (c.display ? c.display : "-");
    }
}

TEST(WindowDisplay, OpeningWithoutADisplayPointsToHeadless) {
    // All three are cleared, so the result does not depend on the machine running the test or on a
    // dummy driver chosen for the whole run.
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    LogCapture log;
    EXPECT_EQ(Window::Open(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "--headless"));
}

// The point is the centre of the window pixel, scaled and then flipped. In the last case the scale
// is 2: x is (100 + 0.5) * 2 = 201, and y is 1920 - (200 + 0.5) * 2 = 1519.
TEST(WindowPoints, FlipToALowerLeftOriginAndScaleToDrawablePixels) {
    struct Case {
        Vec2 window, windowSize, drawable, expected;
    } cases[] = {{{0, 0}, {540, 960}, {540, 960}, {0.5f, 959.5f}},
                 {{539, 959}, {540, 960}, {540, 960}, {539.5f, 0.5f}},
                 {{100, 200}, {540, 960}, {1080, 1920}, {201, 1519}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Window::ToScreenPoint(c.window, c.windowSize, c.drawable), c.expected);
    }
    // Touches arrive as fractions of the window, so no half pixel is added: 0.25 * 540 = 135 and
    // (1 - 0.25) * 960 = 720.
    EXPECT_EQ(Window::TouchToScreenPoint({0.25f, 0.25f}, {540, 960}), (Vec2{135, 720}));
}

// Opens a real window and puts made-up SDL events into SDL's own queue, so they take the same way
// as those of a user: PumpEvents reads them, the next frame makes them visible to PointerInput and
// Keyboard. The helpers only fill in the event fields these tests need.
class WindowTest : public EngineTest {
protected:
    // Open can return null, so each test asserts the window before using it.
    WindowTest() : window(Window::Open()) {}

    static void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep their coordinates in different
        // members, so the one matching the type must be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // The window's events go to the next frame.
    void Pump() {
        // The order matters: the events have to be collected before the frame that is to deliver
        // them.
        window->PumpEvents();
        Frames(1);
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, OpensAPortraitWindowAndSetsTheScreen) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_TRUE(window->GetRenderer().IsSoftware());  // the dummy driver has no accelerated renderer
}

TEST_F(WindowTest, MousePressesDragsAndReleasesBecomePointerEvents) {
    ASSERT_NE(window, nullptr);
    Push(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not an event
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Push(Mouse(SDL_MOUSEMOTION, 110, 210));
    Push(Mouse(SDL_MOUSEMOTION, 120, 220));
    Pump();
    auto events = PointerInput::FrameEvents();
    // Four events go in and two come out: the hover before the press is dropped and the two moves
    // are merged.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerInput::Kind::Down);
    // The window is 540 by 960, so (100, 200) becomes (100 + 0.5, 960 - 200.5).
    EXPECT_EQ(events[0].position, (Vec2{100.5f, 759.5f}));
    EXPECT_EQ(events[1].kind, PointerInput::Kind::Move);  // the moves of one frame arrive as the last one
    EXPECT_EQ(events[1].position, (Vec2{120.5f, 739.5f}));

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
    Pump();
    events = PointerInput::FrameEvents();
    // The press marked as a touch copy leaves no event, so just the release that ends the earlier
    // drag remains.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PointerInput::Kind::Up);
    EXPECT_FALSE(PointerInput::IsPressed());
}

TEST_F(WindowTest, TheFirstFingerIsThePointer) {
    ASSERT_NE(window, nullptr);
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is ignored
    Push(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    // Finger 8 has moved in between, yet finger 7 still leads the pointer: the finger is followed
    // by its id, not by the order of events.
    Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Pump();
    auto events = PointerInput::FrameEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerInput::Kind::Down);
    // x is 0.5 * 540 = 270 and y is (1 - 0.25) * 960 = 720; the later move to the middle gives y =
    // 480.
    EXPECT_EQ(events[0].position, (Vec2{270, 720}));
    EXPECT_EQ(events[1].kind, PointerInput::Kind::Move);
    EXPECT_EQ(events[1].position, (Vec2{270, 480}));
    EXPECT_EQ(events[2].kind, PointerInput::Kind::Up);
}

TEST_F(WindowTest, EscapeAndPReachTheKeyboard) {
    ASSERT_NE(window, nullptr);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    // A key the checks below do not ask for must not show up as P.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Pump();
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::P));
    Push(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_p));
    Pump();
    // GetKey tells whether a key is held, GetKeyDown whether it went down in this frame; Escape
    // was released, so it is no longer held.
    EXPECT_FALSE(Keyboard::GetKey(Key::Escape));
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::P));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_p, 1));  // auto-repeat is not a new press
    Pump();
    // P has stayed down since the previous frame, so it is held but not newly pressed, even though
    // another key-down event arrived.
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::P));
    EXPECT_TRUE(Keyboard::GetKey(Key::P));
}

TEST_F(WindowTest, ClosingTheWindowAsksTheEngineToQuit) {
    ASSERT_NE(window, nullptr);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
    EXPECT_FALSE(engine.QuitRequested());
    // No frame is run here: pumping the events alone must pass the request on to the engine.
    window->PumpEvents();
    EXPECT_TRUE(window->CloseRequested());
    EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
