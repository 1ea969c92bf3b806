// Time spans: rounding from unit counts, saturating arithmetic and the debug text.
#include "platform/device/time_span.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/device/log.h"

namespace time_detail {

// Builds spans from fractional unit counts or whole parts and does their arithmetic so that
// results stop at the int64 limits with a warning. The From functions share RoundedTicks, which
// works in whole milliseconds, while the part constructors and operator+ go through SaturatingAdd.
// Subtraction and negation have overflow checks of their own, as their limits are chosen
// differently. ToString works on the magnitude and puts the sign in front.
int64_t RoundedTicks(double value, int64_t ticksPerUnit, const char* what) {
    if (std::isnan(value)) {
        Log::Warning(std::string("TimeSpan: ") + what + " of NaN, using 0");
        return 0;
    }
    // The largest millisecond count that can still be multiplied back into ticks; a double holds
    // it exactly.
    constexpr double kMaxMilliseconds = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    double millis = value * static_cast<double>(ticksPerUnit / TimeSpan::TicksPerMillisecond);
    // Half is added away from zero because the cast below cuts toward zero: 2.5 ms becomes 3.0 and
    // gives 3, -2.5 gives -3.
    millis += value >= 0 ? 0.5 : -0.5;
    // Must come before the cast, since converting a double too large for int64_t is undefined.
    if (millis >= kMaxMilliseconds || millis <= -kMaxMilliseconds) {
        Log::Warning(std::string("TimeSpan: ") + what + " out of range, saturated");
        return millis > 0 ? INT64_MAX : INT64_MIN;
    }
    return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

int64_t SaturatingAdd(int64_t a, int64_t b, const char* what) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        Log::Warning(std::string(what) + " overflowed, saturated");
        // A sum can overflow only when both terms have the same sign, so the sign of b tells which
        // limit was passed.
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

}  // namespace time_detail

namespace {

// Sum of whole units, widened so that no part overflows before saturation.
int64_t PartsToTicks(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds) {
    // Each product fits: |int| * TicksPerDay < 2^31 * 2^40.
    int64_t total =
        time_detail::SaturatingAdd(days * TimeSpan::TicksPerDay, hours * TimeSpan::TicksPerHour, "TimeSpan");
    total = time_detail::SaturatingAdd(total, minutes * TimeSpan::TicksPerMinute, "TimeSpan");
    total = time_detail::SaturatingAdd(total, seconds * TimeSpan::TicksPerSecond, "TimeSpan");
    return time_detail::SaturatingAdd(total, milliseconds * TimeSpan::TicksPerMillisecond, "TimeSpan");
}

}  // namespace

// TimeSpan(0, 90, 0) is 90 * 600,000,000 = 54,000,000,000 ticks and prints as "01:30:00".
TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks(PartsToTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks(PartsToTicks(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromDays(double value) {
    // A day is 86,400,000 ms, so FromDays(0.5) gives 43,200,000 ms, or 432,000,000,000 ticks.
    return TimeSpan(time_detail::RoundedTicks(value, TicksPerDay, "FromDays"));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(time_detail::RoundedTicks(value, TicksPerHour, "FromHours"));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(time_detail::RoundedTicks(value, TicksPerMinute, "FromMinutes"));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(time_detail::RoundedTicks(value, TicksPerSecond, "FromSeconds"));
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(time_detail::RoundedTicks(value, TicksPerMillisecond, "FromMilliseconds"));
}

TimeSpan TimeSpan::Duration() const {
    // For MinValue the negation saturates, so the result is MaxValue with a warning.
    return ticks < 0 ? -*this : *this;
}

std::string TimeSpan::ToString() const {
    // Magnitude in unsigned arithmetic so that MinValue has one too.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    // The longest text is 26 characters: a sign, eight digits of days with a dot, the time and the
    // fraction.
    char buffer[64];
    int n = 0;
    if (ticks < 0) buffer[n++] = '-';
    if (days > 0) n += std::snprintf(buffer + n, sizeof(buffer) - n, "%llu.", static_cast<unsigned long long>(days));
    // The days are already taken out, so the hours stay within 0 to 23 without a remainder.
    n += std::snprintf(buffer + n, sizeof(buffer) - n, "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / TicksPerHour),
                       static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    // A second has 10^7 ticks, so seven digits show the fraction exactly. Minus one day and 1.5 s
    // prints as "-1.00:00:01.5000000".
    if (uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        std::snprintf(buffer + n, sizeof(buffer) - n, ".%07llu", static_cast<unsigned long long>(fraction));
    }
    return buffer;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(time_detail::SaturatingAdd(a.ticks, b.ticks, "TimeSpan addition"));
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a.ticks, b.ticks, &difference)) {
        Log::Warning("TimeSpan subtraction overflowed, saturated");
        // A difference overflows only when the signs differ: taking away a negative span runs past
        // the top, a positive one past the bottom. Zero minus MinValue gives MaxValue.
        return b.ticks < 0 ? TimeSpan::MaxValue : TimeSpan::MinValue;
    }
    return TimeSpan(difference);
}

TimeSpan operator-(TimeSpan a) {
    // INT64_MIN has no positive counterpart in int64_t, so negating it would overflow.
    if (a.ticks == INT64_MIN) {
        Log::Warning("TimeSpan negation overflowed, saturated");
        return TimeSpan::MaxValue;
    }
    return TimeSpan(-a.ticks);
}
