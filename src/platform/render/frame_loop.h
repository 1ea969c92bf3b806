#pragma once
// The desktop frame loop: each frame takes the window's events, steps the engine by the real time
// measured since the previous frame (its render stage draws and presents), then waits out the rest of
// the frame the target frame rate allows (Time::TargetFrameRate; -1 runs without a cap). The window
// keeps presenting while a scene loads, since the engine steps every frame regardless.

#include <chrono>

namespace engine {

class Engine;
class Window;

class FrameLoop {
public:
    // The window may be null (a loop without events).
    FrameLoop(Engine& engine, Window* window);

    // Runs frames until the engine or the device asks to quit or the window closes, or maxFrames have
    // run (-1: no limit).
    void Run(int maxFrames = -1);
    // The program is about to end: the game's focus and pause hooks run once, so that it saves as it
    // does when a phone sends it away.
    static void Leave(Engine& engine);
    void RunFrame();
    bool Finished() const;

    // Seconds to wait after a frame that began at frameStart when it is now `now` (both in seconds), to
    // keep to the target frame rate; 0 when there is no cap (-1 or 0) or the frame took longer.
    static double WaitSeconds(int targetFrameRate, double frameStart, double now);

private:
    using Clock = std::chrono::steady_clock;

    Engine& engine;
    Window* window;
    bool started = false;
    Clock::time_point lastStart;
};

}  // namespace engine
