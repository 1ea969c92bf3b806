// Pointer events stamped with the frame they belong to.
#include "platform/ui/pointer_input.h"

#include <deque>

#include "platform/engine/reset_registry.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
// Holds pointer events back until the frame after the one they were queued in, then sorts them
// into state and a per-frame list. Queue stamps an event and puts it in pending; Advance, which
// each query runs first, moves due events on. Everything lives in one State, set back through the
// reset registry.
struct Stamped {
    PointerInput::Sample sample;
    int64_t frame;
};

struct State {
    std::deque<Stamped> pending;
    std::vector<PointerInput::Sample> thisFrame;
    int64_t frame = -1;
    bool pressed = false;
    bool pressedThisFrame = false;
    Vec2 position;
};

State& Get() {
    static State state;
    static int token = ResetRegistry::Register([] { state = State{}; });
    (void)token;
    return state;
}

// Moves the events due by the frame being run into its list; older ones only update the state.
State& Advance() {
    State& s = Get();
    int64_t now = Time::FrameCount();
    if (now != s.frame) {
        s.thisFrame.clear();
        s.pressedThisFrame = false;
        s.frame = now;
    }
    // Stamps follow the frame count at queueing, so the front is the oldest and the loop can stop
    // at the first event of a later frame.
    while (!s.pending.empty() && s.pending.front().frame <= now) {
        Stamped e = s.pending.front();
        s.pending.pop_front();
        s.position = e.sample.position;
        if (e.sample.kind == PointerInput::Kind::Down) s.pressed = true;
        if (e.sample.kind == PointerInput::Kind::Up) s.pressed = false;
        // An event queued in frame 10 is due in 11; first seen in 13, it still sets position and
        // pressed but is not listed.
        if (e.frame != now) continue;
        s.thisFrame.push_back(e.sample);
        if (e.sample.kind == PointerInput::Kind::Down) s.pressedThisFrame = true;
    }
    return s;
}

void Queue(PointerInput::Kind kind, Vec2 screen) {
    Advance();
    Get().pending.push_back({{kind, screen}, Time::FrameCount() + 1});
}
}  // namespace

void PointerInput::Down(Vec2 screen) {
    Queue(Kind::Down, screen);
}
void PointerInput::Move(Vec2 screen) {
    Queue(Kind::Move, screen);
}
void PointerInput::Up(Vec2 screen) {
    Queue(Kind::Up, screen);
}

const std::vector<PointerInput::Sample>& PointerInput::FrameEvents() {
    // New events are stamped for the next frame, so this list stays unchanged until a call in a
    // later frame clears it.
    return Advance().thisFrame;
}
bool PointerInput::PressedThisFrame() {
    return Advance().pressedThisFrame;
}
bool PointerInput::IsPressed() {
    return Advance().pressed;
}
Vec2 PointerInput::Position() {
    return Advance().position;
}

}  // namespace engine
