// The engine's real-time clock, or a test's source.
#include "data/util/real_clock.h"

#include <mutex>

#include "platform/engine/real_time.h"
#include "platform/engine/reset_registry.h"

namespace {

// The mutex guards the source in all three places that touch it: the reset, Now and SetSource.
struct ClockState {
    ClockState() {
        engine::ResetRegistry::Register([this] {
            std::lock_guard lock(mutex);
            source = nullptr;
        });
    }
    std::mutex mutex;
    std::function<double()> source;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

double RealClock::Now() {
    auto& s = State();
    std::function<double()> source;
    {
        std::lock_guard lock(s.mutex);
        // Copied under the lock and called outside it, so a source may itself call SetSource
        // without deadlock, and replacing it meanwhile cannot destroy the running function.
        source = s.source;
    }
    if (source) return source();
    return engine::RealTime::Now();
}

void RealClock::SetSource(std::function<double()> source) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

// An empty source makes Now fall through to the engine's clock.
void RealClock::UseSteadyClock() {
    SetSource(nullptr);
}
