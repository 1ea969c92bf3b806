#pragma once
// The engine's clocks as game code reads them: scaled game time (stops at time scale 0), unscaled
// real time, the frame's deltas, the frame count and the target frame rate. Values are those of the
// frame being run; they change only between frames.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled game time in seconds since the engine started (plus the test clock's start offset).
    static float Now();
    static double NowDouble();
    static float DeltaTime();
    // Real time, not touched by the time scale.
    static float UnscaledNow();
    static double UnscaledNowDouble();
    static float UnscaledDeltaTime();

    static float TimeScale();
    static void SetTimeScale(float scale);

    static int64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Longest scaled step of one frame: a stall of the process does not burn every cooker at once.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
};

}  // namespace engine
