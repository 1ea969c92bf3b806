#pragma once
// The device's local time zone as the dates see it: the real system zone by default, a fixed offset in tests
// and in the script driver, so that local dates and their stored binary form come out the same everywhere.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/device/time_span.h"

class TimeZone {
public:
    virtual ~TimeZone() = default;

    // Offset of local time from universal time at the universal instant `utcTicks` (0001-01-01 based ticks).
    virtual TimeSpan OffsetAtUtc(int64_t utcTicks) const = 0;
    // Offset in force at the local wall-clock time `localTicks`; in a clock change's gap or overlap the
    // smaller (standard) offset.
    TimeSpan OffsetAtLocal(int64_t localTicks) const;
    // For logs: "UTC+02:00" or "system".
    virtual std::string Name() const = 0;

    // The zone local dates use now.
    static std::shared_ptr<const TimeZone> Local();
    // Replaces the local zone; null goes back to the system zone.
    static void SetLocal(std::shared_ptr<const TimeZone> zone);
    static void SetFixedOffset(TimeSpan offset);
    static void UseSystemZone();

    // The real zone of the device (localtime_r and tm_gmtoff).
    static std::shared_ptr<const TimeZone> System();
    // A zone without clock changes.
    static std::shared_ptr<const TimeZone> Fixed(TimeSpan offset);
};

// Sets the local zone for its lifetime and puts the previous one back (tests).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(TimeSpan offset);
    explicit ScopedTimeZone(std::shared_ptr<const TimeZone> zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::shared_ptr<const TimeZone> previous;
};
