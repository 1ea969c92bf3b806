#pragma once
// A calendar date and time in 100-nanosecond ticks since 0001-01-01 00:00 with its kind (universal, local or
// unspecified): end times of timers and events, the daily rollovers, and the 64-bit binary form the saves hold.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/time_span.h"

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static const DateTime MinValue;
    static const DateTime MaxValue;

    // MinValue.
    constexpr DateTime() = default;
    // Ticks outside MinTicks..MaxTicks are clamped with a warning.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Components that name no real date or time give MinValue (of that kind) with an error line; TryCreate
    // tells them apart.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    // The device clock: universal time, and the same instant in the local zone.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    // 1 to 366.
    int DayOfYear() const;
    enum DayOfWeek DayOfWeek() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    // 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);
    static DateTime SpecifyKind(DateTime date, DateTimeKind kind) { return DateTime(date.ticks, kind, Raw{}); }

    // Results past MinValue/MaxValue are clamped with a warning. Fractional counts round to the millisecond.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is cut to the length of the target month (31 January + 1 month = 28 or 29 February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Local and Unspecified dates are taken as local time; the result is Utc.
    DateTime ToUniversalTime() const;
    // Utc and Unspecified dates are taken as universal time; the result is Local.
    DateTime ToLocalTime() const;
    // 100-ns intervals since 1601-01-01 UTC of the universal time; 0 (with a warning) for earlier dates.
    int64_t ToFileTimeUtc() const;

    // The saves' 64-bit form: kind in the top two bits (0 unspecified, 1 universal, 2 local), ticks in the low
    // 62. A Local date is held as its universal ticks, wrapped into [0, 2^62) when negative, and comes back in
    // the local zone in force when it is read.
    int64_t ToBinary() const;
    // Never throws: an invalid value gives MinValue with a warning.
    static DateTime FromBinary(int64_t data);
    // Empty when the ticks of `data` (after the local unwrapping) fall outside MinValue..MaxValue.
    static std::optional<DateTime> TryFromBinary(int64_t data);

    // "MM/dd/yyyy HH:mm:ss", the text of debug screens and logs.
    std::string ToString() const;
    // "yyyy-MM-ddTHH:mm:ss[.fffffff]" plus "Z" for Utc or the zone offset ("+02:00") for Local; the fraction
    // has its trailing zeros cut and is left out when zero.
    std::string ToIso8601() const;
    // Reads "yyyy-MM-dd[(T| )HH:mm[:ss[.f...]]][Z|±hh[:mm]]". "Z" gives a Utc date, an offset a Local date of the
    // same instant, no zone an Unspecified date. Empty for anything else or a date out of range.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    // The instant of the text as a Utc date; text without a zone is taken as universal time.
    static std::optional<DateTime> ParseIso8601Utc(std::string_view text);

    // Comparisons look at the ticks only, like the dates the saves were written with (the kind is ignored).
    friend DateTime operator+(DateTime date, TimeSpan span) { return date.Add(span); }
    friend DateTime operator-(DateTime date, TimeSpan span) { return date.Add(-span); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks - b.ticks); }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }

private:
    struct Raw {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Raw) : ticks(ticks), kind(kind) {}

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{DateTime::MinTicks, DateTimeKind::Unspecified, DateTime::Raw{}};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, DateTime::Raw{}};
