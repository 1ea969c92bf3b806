#pragma once
// A length of time in 100-nanosecond ticks: timer lengths, countdowns and differences between dates.

#include <compare>
#include <cstdint>
#include <string>

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    // Parts may have any sign and exceed their usual range (90 minutes is fine); the sum saturates at the limits.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    constexpr int64_t Ticks() const { return ticks; }

    // Components, truncated toward zero: a negative span has negative (or zero) components.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    // From a count of units, rounded to the nearest millisecond (half away from zero) so that stored timers
    // come out the same on every device. NaN gives zero and out-of-range counts saturate, both with a warning.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    // The length without its sign.
    TimeSpan Duration() const;
    // "[-][d.]hh:mm:ss[.fffffff]" for logs and debug screens.
    std::string ToString() const;

    // Sums and differences saturate at MinValue/MaxValue with a warning instead of overflowing.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a);
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) = default;

private:
    int64_t ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

namespace time_detail {
// Rounds `value` units of `ticksPerUnit` to whole milliseconds and returns ticks; `what` names the caller in the
// warning written for NaN or out-of-range values, which give 0 or the saturated limit.
int64_t RoundedTicks(double value, int64_t ticksPerUnit, const char* what);
// a + b, saturated at the int64 limits with a warning naming `what`.
int64_t SaturatingAdd(int64_t a, int64_t b, const char* what);
}  // namespace time_detail
