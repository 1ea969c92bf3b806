// The steady clock since the first reading, or a test's source.
#include "core/real_clock.h"

#include <chrono>
#include <mutex>

#include "platform/engine/reset_registry.h"

namespace {

struct ClockState {
    ClockState() {
        engine::ResetRegistry::Register([this] {
            std::lock_guard lock(mutex);
            source = nullptr;
        });
    }
    std::mutex mutex;
    std::function<double()> source;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

ClockState& State() {
    static ClockState state;
    return state;
}

// The steady clock counts from program start, not from the first reading.
[[maybe_unused]] const ClockState& startedWithTheProgram = State();

}  // namespace

double RealClock::Now() {
    auto& s = State();
    std::function<double()> source;
    {
        std::lock_guard lock(s.mutex);
        source = s.source;
    }
    if (source) return source();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
}

void RealClock::SetSource(std::function<double()> source) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void RealClock::UseSteadyClock() {
    SetSource(nullptr);
}
