// The device clock: the system clock, or the manual clock of tests and the script driver.
#include "platform/device/device_clock.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/device/log.h"

namespace {

// Gives the current time, from the manual instant while one is set and from the system clock
// otherwise. The manual instant sits in one shared state behind a mutex, which the methods lock
// for themselves, so a method must not call another while holding it. A manual clock stands still
// until Advance or SetUtcNow changes it.
constexpr int64_t kUnixEpochTicks = 621355968000000000ll;  // 1970-01-01

struct ClockState {
    std::mutex mutex;
    std::optional<DateTime> manual;  // kind Utc while set
};

ClockState& State() {
    static ClockState state;
    return state;
}

DateTime SystemUtcNow() {
    // system_clock counts from 1970, so the ticks before that date are added below.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime DeviceClock::UtcNow() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.manual) return *state.manual;
    }
    return SystemUtcNow();
}

void DeviceClock::SetUtcNow(DateTime instant) {
    // Done before the lock, so that the zone lookup runs outside it.
    DateTime universal = instant.Kind() == DateTimeKind::Local ? instant.ToUniversalTime()
                                                               : DateTime::SpecifyKind(instant, DateTimeKind::Utc);
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.manual = universal;
}

bool DeviceClock::SetUtcNow(std::string_view iso8601) {
    auto instant = DateTime::ParseIso8601Utc(iso8601);
    if (!instant) {
        Log::Warning("DeviceClock: \"" + std::string(iso8601) + "\" is not an ISO-8601 date, clock unchanged");
        return false;
    }
    SetUtcNow(*instant);
    return true;
}

void DeviceClock::Advance(TimeSpan span) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.manual) {
        Log::Warning("DeviceClock: the system clock cannot be advanced");
        return;
    }
    state.manual = state.manual->Add(span);
}

void DeviceClock::UseSystemClock() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.manual.reset();
}

bool DeviceClock::IsManual() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.manual.has_value();
}

// Both members are read before SetUtcNow replaces the clock.
ScopedDeviceClock::ScopedDeviceClock(DateTime instant)
    : wasManual(DeviceClock::IsManual()), previous(DeviceClock::UtcNow()) {
    DeviceClock::SetUtcNow(instant);
}

ScopedDeviceClock::ScopedDeviceClock(std::string_view iso8601)
    : wasManual(DeviceClock::IsManual()), previous(DeviceClock::UtcNow()) {
    // Text that cannot be read leaves the clock as it was, so the scope then starts on the
    // previous clock.
    DeviceClock::SetUtcNow(iso8601);
}

ScopedDeviceClock::~ScopedDeviceClock() {
    // A manual clock goes back to the instant it showed at the start; advances made inside the
    // scope are lost.
    if (wasManual) {
        DeviceClock::SetUtcNow(previous);
    } else {
        DeviceClock::UseSystemClock();
    }
}
