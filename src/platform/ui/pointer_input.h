#pragma once
// The primary pointer (mouse or first finger) as the platform reports it. The window and tests queue
// presses, moves and releases between frames; each one belongs to the next frame, whose input stage
// hands it to the input dispatcher. Events of a frame that nobody read are dropped, so taps made
// while input was switched off never arrive later.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class PointerInput {
public:
    enum class Kind { Down, Move, Up };
    struct Sample {
        Kind kind;
        Vec2 position;
    };

    // Screen pixels, origin at the lower left.
    static void Down(Vec2 screen);
    static void Move(Vec2 screen);
    static void Up(Vec2 screen);

    // The events of the frame being run, in order.
    static const std::vector<Sample>& FrameEvents();
    // The pointer went down during this frame.
    static bool PressedThisFrame();
    static bool IsPressed();
    static Vec2 Position();
};

}  // namespace engine
