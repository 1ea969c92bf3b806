// The steady clock since program start, or the frames' real time.
#include "platform/engine/real_time.h"

#include <atomic>
#include <chrono>

#include "platform/engine/engine.h"
#include "platform/engine/reset_registry.h"

namespace engine {

namespace {

struct RealTimeState {
    RealTimeState() {
        ResetRegistry::Register([this] { followFrames = false; });
    }
    // The analytics service may ask from a worker thread.
    std::atomic<bool> followFrames = false;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

RealTimeState& State() {
    static RealTimeState state;
    return state;
}

// The steady clock counts from program start, not from the first reading.
[[maybe_unused]] const RealTimeState& startedWithTheProgram = State();

}  // namespace

double RealTime::Now() {
    RealTimeState& s = State();
    if (s.followFrames && Engine::Exists()) return Engine::Current().UnscaledTime();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
}

void RealTime::FollowFrames(bool on) {
    State().followFrames = on;
}

bool RealTime::FollowsFrames() {
    return State().followFrames;
}

}  // namespace engine
