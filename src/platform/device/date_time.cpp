// Dates: the proleptic Gregorian calendar on ticks, local-time conversion, the binary form and the texts.
#include "platform/device/date_time.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/device/device_clock.h"
#include "platform/device/log.h"
#include "platform/device/time_zone.h"

namespace {

// Turns tick counts into calendar fields and back, moves dates, converts between universal and
// local time, and reads and writes the binary and text forms. A date holds just ticks and a kind,
// so a field such as the year is worked out again on each call by CivilFromDays; ComponentTicks
// goes the other way. Results computed here are built through the Raw constructor, which checks
// nothing, so their ticks must already lie in MinTicks..MaxTicks. Zone conversions ask
// TimeZone::Local() at the moment of the call, so the same Local date can give another instant
// once the zone changes.
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
// The kind takes bits 62 and 63, above the ticks. MaxTicks is below 2^62, so no valid date reaches
// into them.
constexpr uint64_t kKindShift = 62;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;        // 2^62: the wrap of a negative local binary form
constexpr int64_t kFileTimeEpochTicks = 504911232000000000ll;  // 1601-01-01

constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

// Whole days from 0001-01-01 to 1 January of `year`: 365 for each finished year plus the leap days
// among them. For 2024, y is 2023 and the sum is 738395 + 505 - 20 + 5 = 738885.
int64_t DaysBeforeYear(int64_t year) {
    int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 to year, month and day (any day of MinValue..MaxValue).
Civil CivilFromDays(int64_t days) {
    // Years are counted from 1 March, so the leap day is the last day of its year and needs no
    // special case. The two constants add 306, the days from 0000-03-01 to 0001-01-01: day 0
    // becomes z = 306, which gives yearOfEra 0, dayOfYear 306, shiftedMonth 10 and so 1 January of
    // year 1.
    int64_t z = days - 719162 + 719468;  // shift to the 0000-03-01 era origin
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing by 365: one for each 1460 days, none for the century
    // at 36524, and one again on the last day of the 400-year era, 146096.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months counted from March follow a five-month pattern of 153 days, so integer division finds
    // the month without a table; 0 is March and 11 is February.
    int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

bool ValidComponents(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// Needs components that ValidComponents accepts. 1 March 2024 is 738885 + 60 + 1 - 1 = 738945
// days, and the time of day is added on top.
int64_t ComponentTicks(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    int64_t days = DaysBeforeYear(year) + kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

int64_t Clamp(int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

bool InRange(int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

// Ticks moved by `delta`, clamped to the calendar with a warning naming `what`.
int64_t MovedTicks(int64_t ticks, int64_t delta, const char* what) {
    int64_t moved = 0;
    // The sum can overflow 64 bits, which leaves a wrapped number in `moved` that InRange might
    // accept, so overflow is tested first. `ticks` is already in range, so a failed move went the
    // way `delta` points, and its sign picks the end to stop at.
    if (__builtin_add_overflow(ticks, delta, &moved) || !InRange(moved)) {
        Log::Warning(std::string("DateTime.") + what + " went past the calendar's range, clamped");
        return delta < 0 ? DateTime::MinTicks : DateTime::MaxTicks;
    }
    return moved;
}

// ISO-8601 reading: a cursor over the text.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    bool Done() const { return at >= text.size(); }
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // Exactly `count` digits.
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            char c = Peek();
            if (c < '0' || c > '9') return false;
            out = out * 10 + (c - '0');
            ++at;
        }
        return true;
    }
};

// `offsetTicks` stays 0 for "Z" and for text without a zone, so subtracting it from `ticks` gives
// universal time in those cases as well as for a written offset.
struct IsoParts {
    int64_t ticks = 0;  // the wall-clock time as written
    bool utc = false;
    bool hasOffset = false;
    int64_t offsetTicks = 0;
};

std::optional<IsoParts> ParseIsoParts(std::string_view text) {
    Cursor c{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!c.Digits(4, year) || !c.Take('-') || !c.Digits(2, month) || !c.Take('-') || !c.Digits(2, day)) {
        return std::nullopt;
    }
    int64_t fraction = 0;
    if (c.Take('T') || c.Take('t') || c.Take(' ')) {
        if (!c.Digits(2, hour) || !c.Take(':') || !c.Digits(2, minute)) return std::nullopt;
        if (c.Take(':')) {
            if (!c.Digits(2, second)) return std::nullopt;
            if (c.Take('.') || c.Take(',')) {
                int digits = 0;
                while (c.Peek() >= '0' && c.Peek() <= '9') {
                    // Beyond the seventh digit lies less than a tick: read and drop.
                    if (digits < 7) fraction = fraction * 10 + (c.Peek() - '0');
                    ++digits;
                    ++c.at;
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction to ticks: ".25" reads as 25 after two digits, and five
                // more factors of ten make it 2500000.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
    }
    // Has to come before ComponentTicks: Digits lets through a month of 00 or 99, which would
    // index the month table outside its row.
    if (!ValidComponents(year, month, day, hour, minute, second, 0)) return std::nullopt;
    IsoParts parts;
    parts.ticks = ComponentTicks(year, month, day, hour, minute, second, 0) + fraction;
    if (c.Take('Z') || c.Take('z')) {
        parts.utc = true;
    } else if (c.Peek() == '+' || c.Peek() == '-') {
        bool negative = c.Peek() == '-';
        ++c.at;
        int offsetHours = 0, offsetMinutes = 0;
        if (!c.Digits(2, offsetHours)) return std::nullopt;
        // Minutes may follow with or without the colon or be left out: "+02:00", "+0200" and "+02"
        // all give two hours.
        if (c.Take(':')) {
            if (!c.Digits(2, offsetMinutes)) return std::nullopt;
        } else if (!c.Done() && !c.Digits(2, offsetMinutes)) {
            return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        parts.hasOffset = true;
        parts.offsetTicks =
            (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
    }
    if (!c.Done()) return std::nullopt;
    return parts;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(Clamp(ticks)), kind(kind) {
    if (ticks != this->ticks) Log::Warning("DateTime: ticks " + std::to_string(ticks) + " out of range, clamped");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind(kind) {
    if (!ValidComponents(year, month, day, hour, minute, second, millisecond)) {
        char text[96];
        std::snprintf(text, sizeof(text), "DateTime: %d-%d-%d %d:%d:%d.%d is not a date, using the minimum date", year,
                      month, day, hour, minute, second, millisecond);
        Log::Error(text);
        return;
    }
    ticks = ComponentTicks(year, month, day, hour, minute, second, millisecond);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidComponents(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    return DateTime(ComponentTicks(year, month, day, hour, minute, second, millisecond), kind, Raw{});
}

DateTime DateTime::UtcNow() {
    return DeviceClock::UtcNow();
}
DateTime DateTime::Now() {
    return DeviceClock::UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::Year() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay).day;
}

int DateTime::DayOfYear() const {
    int64_t days = ticks / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysBeforeYear(CivilFromDays(days).year)) + 1;
}

// Day 0 has to give Monday, which is 1, hence the added 1. 1 March 2024 is day 738945, and 738946
// % 7 is 5, Friday.
enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks - ticks % TimeSpan::TicksPerDay, kind, Raw{});
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    const int* table = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return table[month] - table[month - 1];
}

DateTime DateTime::AddTicks(int64_t value) const {
    return DateTime(MovedTicks(ticks, value, "AddTicks"), kind, Raw{});
}

DateTime DateTime::AddMilliseconds(double value) const {
    return DateTime(
        MovedTicks(ticks, time_detail::RoundedTicks(value, TimeSpan::TicksPerMillisecond, "AddMilliseconds"),
                   "AddMilliseconds"),
        kind, Raw{});
}
DateTime DateTime::AddSeconds(double value) const {
    return DateTime(
        MovedTicks(ticks, time_detail::RoundedTicks(value, TimeSpan::TicksPerSecond, "AddSeconds"), "AddSeconds"), kind,
        Raw{});
}
DateTime DateTime::AddMinutes(double value) const {
    return DateTime(
        MovedTicks(ticks, time_detail::RoundedTicks(value, TimeSpan::TicksPerMinute, "AddMinutes"), "AddMinutes"), kind,
        Raw{});
}
DateTime DateTime::AddHours(double value) const {
    return DateTime(MovedTicks(ticks, time_detail::RoundedTicks(value, TimeSpan::TicksPerHour, "AddHours"), "AddHours"),
                    kind, Raw{});
}
DateTime DateTime::AddDays(double value) const {
    return DateTime(MovedTicks(ticks, time_detail::RoundedTicks(value, TimeSpan::TicksPerDay, "AddDays"), "AddDays"),
                    kind, Raw{});
}

DateTime DateTime::AddMonths(int months) const {
    Civil civil = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    // Counts months from year 0 in 64 bits, so no `months` value can overflow it. 31 January 2024
    // plus 1 gives 24288 + 0 + 1 = 24289, which divides into year 2024 and month 2, and the day is
    // cut from 31 to 29.
    int64_t monthIndex = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1) + months;
    if (monthIndex < 12 || monthIndex >= 10000 * 12) {
        Log::Warning("DateTime.AddMonths went past the calendar's range, clamped");
        return months < 0 ? DateTime(MinTicks, kind, Raw{}) : DateTime(MaxTicks, kind, Raw{});
    }
    int year = static_cast<int>(monthIndex / 12);
    int month = static_cast<int>(monthIndex % 12) + 1;
    int day = std::min(civil.day, DaysInMonth(year, month));
    return DateTime(ComponentTicks(year, month, day, 0, 0, 0, 0) + ticks % TimeSpan::TicksPerDay, kind, Raw{});
}

DateTime DateTime::AddYears(int years) const {
    int64_t target = static_cast<int64_t>(Year()) + years;
    if (target < 1 || target > 9999) {
        Log::Warning("DateTime.AddYears went past the calendar's range, clamped");
        return years < 0 ? DateTime(MinTicks, kind, Raw{}) : DateTime(MaxTicks, kind, Raw{});
    }
    // The range test above keeps `years` within 9998 either way, so the product fits an int.
    // AddMonths also cuts 29 February to 28 in a common year.
    return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset is local minus universal time, looked up by the wall-clock reading: at +02:00,
    // 12:00 becomes 10:00. A result past either end of the calendar is clamped without a warning.
    int64_t offset = TimeZone::Local()->OffsetAtLocal(ticks).Ticks();
    return DateTime(Clamp(ticks - offset), DateTimeKind::Utc, Raw{});
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    int64_t offset = TimeZone::Local()->OffsetAtUtc(ticks).Ticks();
    return DateTime(Clamp(ticks + offset), DateTimeKind::Local, Raw{});
}

int64_t DateTime::ToFileTimeUtc() const {
    int64_t universal = ToUniversalTime().ticks - kFileTimeEpochTicks;
    if (universal < 0) {
        Log::Warning("DateTime: no file time before 1601, using 0");
        return 0;
    }
    return universal;
}

int64_t DateTime::ToBinary() const {
    if (kind == DateTimeKind::Local) {
        // Does not go through ToUniversalTime, whose clamp would lose the hours before year 1.
        // Midnight of 0001-01-01 at +02:00 is -72000000000 ticks; adding 2^62 makes it fit the 62
        // bits, and TryFromBinary takes it off again.
        int64_t universal = ticks - TimeZone::Local()->OffsetAtLocal(ticks).Ticks();
        if (universal < 0) universal += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(universal) | (2ull << kKindShift));
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << kKindShift));
}

std::optional<DateTime> DateTime::TryFromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    uint64_t kindBits = bits >> kKindShift;
    int64_t stored = static_cast<int64_t>(bits & kTicksMask);
    // Kind 3 is a local date that was written in the repeated hour of a clock change: local all the same.
    if ((kindBits & 2) != 0) {
        // No zone is a day away from universal time, so a value within a day of the ceiling is a wrapped negative.
        if (stored > kTicksCeiling - TimeSpan::TicksPerDay) stored -= kTicksCeiling;
        // Clamp serves the zone lookup alone, as `stored` may be negative or beyond the calendar.
        // The sum uses `stored` itself, so an unwrapped negative can still land on a valid local
        // date, and a value too large fails the range test.
        int64_t local = stored + TimeZone::Local()->OffsetAtUtc(Clamp(stored)).Ticks();
        if (!InRange(local)) return std::nullopt;
        return DateTime(local, DateTimeKind::Local, Raw{});
    }
    if (!InRange(stored)) return std::nullopt;
    return DateTime(stored, kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified, Raw{});
}

DateTime DateTime::FromBinary(int64_t data) {
    if (auto date = TryFromBinary(data)) return *date;
    Log::Warning("DateTime: binary date " + std::to_string(data) + " is out of range, using the minimum date");
    return MinValue;
}

std::string DateTime::ToString() const {
    Civil civil = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    char text[32];
    std::snprintf(text, sizeof(text), "%02d/%02d/%04d %02d:%02d:%02d", civil.month, civil.day, civil.year, Hour(),
                  Minute(), Second());
    return text;
}

std::string DateTime::ToIso8601() const {
    Civil civil = CivilFromDays(ticks / TimeSpan::TicksPerDay);
    char text[48];
    int n = std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month, civil.day,
                          Hour(), Minute(), Second());
    std::string result(text, n);
    if (int64_t fraction = ticks % TimeSpan::TicksPerSecond; fraction != 0) {
        // Padding to seven digits keeps the place value: 25000 ticks print as ".0025000" and are
        // cut to ".0025". The fraction is not zero here, so the trimming stops at a digit before
        // it reaches the point.
        std::snprintf(text, sizeof(text), ".%07lld", static_cast<long long>(fraction));
        std::string digits(text);
        while (digits.back() == '0') digits.pop_back();
        result += digits;
    }
    if (kind == DateTimeKind::Utc) {
        result += 'Z';
    } else if (kind == DateTimeKind::Local) {
        int64_t offset = TimeZone::Local()->OffsetAtLocal(ticks).Ticks();
        // The sign is taken off first so that hours and minutes divide properly: -03:30 is 210
        // minutes, giving 3 and 30. Seconds of an offset are dropped.
        int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
        std::snprintf(text, sizeof(text), "%c%02lld:%02lld", offset < 0 ? '-' : '+',
                      static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
        result += text;
    }
    return result;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    auto parts = ParseIsoParts(text);
    if (!parts) return std::nullopt;
    if (parts->utc) return DateTime(parts->ticks, DateTimeKind::Utc, Raw{});
    if (!parts->hasOffset) return DateTime(parts->ticks, DateTimeKind::Unspecified, Raw{});
    // The written offset is not kept; the date is carried over to the device's zone. "12:00+02:00"
    // is 10:00 universal, then shifted by the local offset. Each step is tested, since either can
    // leave the calendar.
    int64_t universal = parts->ticks - parts->offsetTicks;
    if (!InRange(universal)) return std::nullopt;
    int64_t local = universal + TimeZone::Local()->OffsetAtUtc(universal).Ticks();
    if (!InRange(local)) return std::nullopt;
    return DateTime(local, DateTimeKind::Local, Raw{});
}

// The device's zone plays no part, so the same text gives the same result on every machine.
std::optional<DateTime> DateTime::ParseIso8601Utc(std::string_view text) {
    auto parts = ParseIsoParts(text);
    if (!parts) return std::nullopt;
    int64_t universal = parts->ticks - parts->offsetTicks;
    if (!InRange(universal)) return std::nullopt;
    return DateTime(universal, DateTimeKind::Utc, Raw{});
}
