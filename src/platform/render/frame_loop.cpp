// Real-time stepping and frame-rate waits.
#include "platform/render/frame_loop.h"

#include <thread>

#include "platform/device/device_info.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace engine {

// Run repeats RunFrame until Finished or the frame limit; RunFrame pumps the window's events,
// steps the engine by the measured time and sleeps for whatever WaitSeconds leaves.
FrameLoop::FrameLoop(Engine& e, Window* w) : engine(e), window(w) {}

double FrameLoop::WaitSeconds(int targetFrameRate, double frameStart, double now) {
    if (targetFrameRate <= 0) return 0;
    // At 60 frames per second, 10 ms of work leaves about 6.7 ms; 20 ms makes this negative, and
    // the result is 0.
    double left = frameStart + 1.0 / targetFrameRate - now;
    return left > 0 ? left : 0;
}

bool FrameLoop::Finished() const {
    return engine.QuitRequested() || DeviceInfo::QuitRequested() || (window && window->CloseRequested());
}

void FrameLoop::RunFrame() {
    Clock::time_point start = Clock::now();
    // Measured from start to start, so it includes the previous sleep. The first frame has nothing
    // to measure from and takes one target frame, or 1/60 s without a cap.
    double delta = started ? std::chrono::duration<double>(start - lastStart).count()
                           : 1.0 / (engine.targetFrameRate > 0 ? engine.targetFrameRate : 60);
    started = true;
    lastStart = start;
    if (window) window->PumpEvents();
    engine.Step(delta);
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    double wait = WaitSeconds(engine.targetFrameRate, 0, elapsed);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void FrameLoop::Run(int maxFrames) {
    for (int n = 0; (maxFrames < 0 || n < maxFrames) && !Finished(); ++n) RunFrame();
}

void FrameLoop::Leave(Engine& e) {
    e.SetApplicationFocus(false);
    e.SetApplicationPause(true);
}

}  // namespace engine
