#pragma once
// The device's wall clock as the game reads it (DateTime::UtcNow and Now): the real system clock, or a manual
// clock that tests and the script driver set to an instant and advance by hand.

#include <string_view>

#include "platform/device/date_time.h"
#include "platform/device/time_span.h"

class DeviceClock {
public:
    // The current instant, kind Utc.
    static DateTime UtcNow();

    // Switches to the manual clock standing at `instant`. A Local date is converted through the local zone;
    // an Unspecified one is taken as universal time.
    static void SetUtcNow(DateTime instant);
    // The same from ISO-8601 text ("2024-03-01T12:00:00Z"; no zone means universal time). Bad text keeps the
    // clock as it is, logs a warning and returns false.
    static bool SetUtcNow(std::string_view iso8601);
    // Moves the manual clock on (or back, for a negative span); ignored with a warning on the system clock.
    static void Advance(TimeSpan span);
    static void UseSystemClock();
    static bool IsManual();
};

// Sets the manual clock for its lifetime and puts the previous clock back (tests).
class ScopedDeviceClock {
public:
    explicit ScopedDeviceClock(DateTime instant);
    explicit ScopedDeviceClock(std::string_view iso8601);
    ~ScopedDeviceClock();
    ScopedDeviceClock(const ScopedDeviceClock&) = delete;
    ScopedDeviceClock& operator=(const ScopedDeviceClock&) = delete;

private:
    bool wasManual = false;
    DateTime previous;
};
