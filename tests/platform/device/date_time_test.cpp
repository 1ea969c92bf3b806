// Dates: the calendar, month arithmetic, local time, the saves' binary form, the device clock and ISO texts.
#include "platform/device/date_time.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "platform/device/device_clock.h"
#include "platform/device/log.h"
#include "platform/device/time_zone.h"

// Dates print as ISO texts in failure messages.
static void PrintTo(const DateTime& date, std::ostream* out) {
    *out << date.ToIso8601();
}

namespace {

// Tests DateTime as a count of 100 ns ticks since the start of year 1, together with a kind:
// unspecified, universal or local. The tests go from components to ticks and back, through month
// and span arithmetic, into the packed 64-bit form used by saves, and through ISO texts. Local
// results depend on the zone in force and current time on the device clock, so both are replaced
// by scoped objects, which must be alive during the calls they affect.
constexpr int64_t kHour = TimeSpan::TicksPerHour;
constexpr int64_t kLocalBit = INT64_MIN;  // bit 63: kind 2
// Bit 62 alone marks universal time. Together with bit 63 it makes kind 3, a second form of local
// time.
constexpr int64_t kUtcBit = int64_t{1} << 62;
// The same number as kUtcBit, used as an amount: the ticks fill the lower 62 bits, so a negative
// count is stored as this value minus its size.
constexpr int64_t kCeiling = int64_t{1} << 62;

TEST(DateTimeTest, ComponentsRoundTripThroughTicks) {
    struct Case {
        int year, month, day, hour, minute, second, millisecond;
        int dayOfYear;
        DayOfWeek dayOfWeek;
        const char* text;
    };
    // The rows sit around the leap-year rules: 2000 divides by 400 and has a 29 February, so 1
    // March is day 31 + 29 + 1 = 61, while 2100 does not, so its last day is number 365.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Monday, "01/01/0001 00:00:00"},
        {1970, 1, 1, 0, 0, 0, 0, 1, DayOfWeek::Thursday, "01/01/1970 00:00:00"},
        {1999, 12, 31, 23, 59, 59, 999, 365, DayOfWeek::Friday, "12/31/1999 23:59:59"},
        {2000, 3, 1, 6, 7, 8, 9, 61, DayOfWeek::Wednesday, "03/01/2000 06:07:08"},
        {2024, 2, 29, 13, 45, 30, 123, 60, DayOfWeek::Thursday, "02/29/2024 13:45:30"},
        {2100, 12, 31, 0, 0, 0, 0, 365, DayOfWeek::Friday, "12/31/2100 00:00:00"},
        {9999, 12, 31, 23, 59, 59, 999, 365, DayOfWeek::Friday, "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DateTime made(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, DateTimeKind::Utc);
        // Rebuilt from the bare ticks, so the getters below have to work out each component and
        // cannot hand back what the constructor was given.
        DateTime date(made.Ticks(), DateTimeKind::Utc);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.Hour(), c.hour);
        EXPECT_EQ(date.Minute(), c.minute);
        EXPECT_EQ(date.Second(), c.second);
        EXPECT_EQ(date.Millisecond(), c.millisecond);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.DayOfWeek(), c.dayOfWeek);
        // The text is month/day/year and drops the milliseconds without rounding: 23:59:59.999
        // prints as 23:59:59.
        EXPECT_EQ(date.ToString(), c.text);
        // One side is universal and the other unspecified: equality compares the ticks and ignores
        // the kind, which is why other tests check Kind separately.
        EXPECT_EQ(date.Date(), DateTime(c.year, c.month, c.day));
    }
    // The Unix epoch: 719162 days of 864000000000 ticks each.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    // A millisecond is 10000 ticks, so 9999 more after .999 reaches the very last tick of the
    // calendar.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue);
}

TEST(DateTimeTest, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // Walks all 3.6 million days: any slip of the leap-year rules shows up as a broken chain.
    int year = 1, month = 1, day = 1;
    // The division gives the index of the last day, 3652058, so the bound is inclusive.
    for (int64_t days = 0; days <= DateTime::MaxTicks / TimeSpan::TicksPerDay; ++days) {
        DateTime date(days * TimeSpan::TicksPerDay);
        // FAIL leaves the test at the first mismatch; one slip would otherwise repeat for each day
        // after it.
        if (date.Year() != year || date.Month() != month || date.Day() != day) {
            FAIL() << "day " << days << " reads " << date.ToString() << ", expected " << month << "/" << day << "/"
                   << year;
        }
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    // The step after 31 December 9999 rolls over to year 10000, which shows that the tick range
    // and the calendar end on the same day.
    EXPECT_EQ(year, 10000);
}

TEST(DateTimeTest, ImpossibleComponentsGiveTheMinimumDateWithAnError) {
    LogCapture log;
    const int cases[][7] = {
        {2023, 2, 29, 0, 0, 0, 0}, {2100, 2, 29, 0, 0, 0, 0},   {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},   {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::TryCreate(c[0], c[1], c[2], c[3], c[4], c[5], c[6]).has_value()) << c[0] << "-" << c[1];
        // The constructor cannot return "no value", so it logs and falls back to the minimum date.
        // TryCreate refuses silently: the log count below equals the number of cases, not twice
        // that.
        EXPECT_EQ(DateTime(c[0], c[1], c[2], c[3], c[4], c[5], c[6]), DateTime::MinValue);
    }
    EXPECT_EQ(log.Count("is not a date"), static_cast<int>(std::size(cases)));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29).has_value());
}

TEST(DateTimeTest, AddMonthsCutsTheDayToTheTargetMonth) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    // The day is cut only when the target month is shorter, and the time of day is kept. For 31
    // May 2024 minus 27 months, 24 months lead to May 2022 and three more to February, where 31
    // becomes 28.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 30, 0), 1, DateTime(2024, 2, 29, 10, 30, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 8, 31), 1, DateTime(2024, 9, 30)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 5, 31), -27, DateTime(2022, 2, 28)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.from.ToString() << " + " << c.months;
    }
    // Years follow the same cut: 29 February survives only when the target year is a leap year.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, AddingRoundsToTheMillisecondAndClampsAtTheCalendarsEnds) {
    LogCapture log;
    DateTime noon(2024, 6, 1, 12, 0, 0);
    // One and a half days are 36 hours, so noon on the 1st leads to midnight at the start of the
    // 3rd.
    EXPECT_EQ(noon.AddDays(1.5), DateTime(2024, 6, 3, 0, 0, 0));
    EXPECT_EQ(noon.AddHours(-13), DateTime(2024, 5, 31, 23, 0, 0));
    // 0.4 ms rounds away to nothing, while exactly half a millisecond rounds up to a whole one.
    EXPECT_EQ(noon.AddSeconds(0.0004), noon);
    EXPECT_EQ(noon.AddSeconds(0.0005), noon.AddMilliseconds(1));
    EXPECT_EQ(noon + TimeSpan(0, 30, 0) - noon, TimeSpan(0, 30, 0));
    // Nothing has been clamped so far, so the six warnings counted at the end come from the six
    // calls below, one each.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "range"));

    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddTicks(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddMonths(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddYears(-1), DateTime::MinValue);
    // The negation of INT32_MIN does not fit in 32 bits, so the month arithmetic must cope with it
    // without overflowing.
    EXPECT_EQ(DateTime::MinValue.AddMonths(INT32_MIN), DateTime::MinValue);
    EXPECT_EQ(DateTime::MinValue + TimeSpan::MaxValue, DateTime::MaxValue);
    EXPECT_EQ(log.Count("range"), 6);
}

TEST(DateTimeTest, LocalTimeGoesThroughTheInjectedZone) {
    DateTime utc(2024, 3, 10, 1, 0, 0, DateTimeKind::Utc);
    {
        ScopedTimeZone zone(TimeSpan(-5, 0, 0));
        DateTime local = utc.ToLocalTime();
        // Five hours back from 01:00 crosses midnight into the previous day.
        EXPECT_EQ(local, DateTime(2024, 3, 9, 20, 0, 0));
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToUniversalTime(), utc);
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        // An unspecified date is local time on the way to universal time and universal time on the way back.
        DateTime plain(2024, 3, 10, 1, 0, 0);
        // Taken as local time at -5 h, 01:00 becomes 06:00 universal.
        EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 3, 10, 6, 0, 0));
        EXPECT_EQ(plain.ToLocalTime(), local);
        {
            ScopedTimeZone inner(TimeSpan(2, 0, 0));
            EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 3, 10, 3, 0, 0));
        }
        // The inner zone has ended, so the outer one applies again.
        EXPECT_EQ(utc.ToLocalTime(), local);
    }
    // With no scoped zone left, the local zone is the system's own.
    EXPECT_EQ(TimeZone::Local(), TimeZone::System());
}

TEST(DateTimeTest, BinaryFormOfEachKind) {
    ScopedTimeZone zone(TimeSpan(2, 0, 0));
    DateTime wall(2024, 5, 6, 7, 8, 9, 10);
    const int64_t ticks = wall.Ticks();
    struct Case {
        const char* name;
        DateTime date;
        int64_t binary;
    };
    // Unspecified and universal dates store their ticks as they are; a local date first has its
    // zone offset taken off. At +2 h, 01:00 on the first day of year 1 is one hour before the
    // calendar starts in universal time, so it is stored as 2^62 minus one hour.
    const Case cases[] = {
        {"unspecified", wall, ticks},
        {"utc", DateTime::SpecifyKind(wall, DateTimeKind::Utc), ticks | kUtcBit},
        {"local held as universal ticks", DateTime::SpecifyKind(wall, DateTimeKind::Local),
         (ticks - 2 * kHour) | kLocalBit},
        {"local before universal midnight of year 1 wraps", DateTime(1, 1, 1, 1, 0, 0, 0, DateTimeKind::Local),
         (kCeiling - kHour) | kLocalBit},
        {"maximum", DateTime::MaxValue, DateTime::MaxTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.date.ToBinary(), c.binary);
        auto back = DateTime::TryFromBinary(c.binary);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Ticks(), c.date.Ticks());
        // Compared on its own because equal ticks say nothing about the kind.
        EXPECT_EQ(back->Kind(), c.date.Kind());
    }
}

TEST(DateTimeTest, LocalBinaryIsReadInTheZoneInForceWhenRead) {
    int64_t binary = 0;
    {
        ScopedTimeZone zone(TimeSpan(2, 0, 0));
        binary = DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local).ToBinary();
    }
    ScopedTimeZone zone(TimeSpan(-5, 0, 0));
    // Noon at +2 h was stored as 10:00 universal, which reads as 05:00 at -5 h: the instant is
    // kept and the wall time moves with the zone.
    DateTime read = DateTime::FromBinary(binary);
    EXPECT_EQ(read, DateTime(2024, 1, 1, 5, 0, 0));
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // Kind 3 (a local date in the repeated hour of a clock change) reads as local too.
    EXPECT_EQ(DateTime::FromBinary(binary | kUtcBit), read);
}

TEST(DateTimeTest, InvalidBinaryValuesNeverThrow) {
    LogCapture log;
    ScopedTimeZone zone(TimeSpan(2, 0, 0));
    // The range is checked after the zone offset has been applied. For the first three values,
    // unspecified or universal, no offset applies and the ticks alone are past the maximum.
    const int64_t invalid[] = {
        DateTime::MaxTicks + 1,
        (DateTime::MaxTicks + 1) | kUtcBit,
        kCeiling - 1,
        DateTime::MaxTicks | kLocalBit,      // universal maximum + 2 h is past the calendar
        (kCeiling - 3 * kHour) | kLocalBit,  // 3 h before year 1 in universal time, 1 h before it locally
    };
    for (int64_t data : invalid) {
        EXPECT_FALSE(DateTime::TryFromBinary(data).has_value()) << data;
        EXPECT_EQ(DateTime::FromBinary(data), DateTime::MinValue);
    }
    // One message per value: FromBinary logs the fallback, and TryFromBinary stays silent.
    EXPECT_EQ(log.Count("out of range"), static_cast<int>(std::size(invalid)));
    // All bits set: a local date one tick before universal year 1, inside it once the zone's 2 h are added.
    EXPECT_EQ(DateTime::FromBinary(-1), DateTime(1, 1, 1, 2, 0, 0).AddTicks(-1));
    // Past the universal maximum but inside it once the zone's hours are added on.
    ScopedTimeZone west(TimeSpan(-5, 0, 0));
    // The stored ticks are 2 h past the maximum; taking off 5 h leaves 3 h before it, so the value
    // is valid here.
    EXPECT_EQ(DateTime::FromBinary((DateTime::MaxTicks + 2 * kHour) | kLocalBit), DateTime::MaxValue.AddHours(-3));
}

TEST(DateTimeTest, EveryValidBinaryValueWritesBackBitForBit) {
    // Exact 64-bit arithmetic: these values are far above 2^53, where a double would lose the low ticks.
    ScopedTimeZone zone(TimeSpan(-5, 0, 0));
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    int valid = 0;
    for (int i = 0; i < 20000; ++i) {
        int64_t data = static_cast<int64_t>(random());
        // Even rounds bring the lower 62 bits into the calendar's range and put the two kind bits
        // back; odd rounds keep the raw bits, so values past the range are tried as well.
        if (i % 2 == 0) data = (data & ~(int64_t{3} << 62)) % (DateTime::MaxTicks + 1) | (data & (int64_t{3} << 62));
        auto date = DateTime::TryFromBinary(data);
        if (!date) continue;
        ++valid;
        // The shift copies the sign bit downwards, so the mask with 3 is needed to get the bare
        // kind.
        int64_t expected = (data >> 62 & 3) == 3 ? data & ~kUtcBit : data;  // kind 3 is written back as 2
        EXPECT_EQ(date->ToBinary(), expected) << data;
    }
    // Guards against a test that passes because nearly every value was skipped as invalid.
    EXPECT_GT(valid, 5000);
}

TEST(DateTimeTest, DeviceClockCanBeSetAndAdvanced) {
    LogCapture log;
    ASSERT_FALSE(DeviceClock::IsManual());
    // The real clock is running here; advancing it is refused with a warning and changes nothing.
    DeviceClock::Advance(TimeSpan(1, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be advanced"));
    {
        ScopedTimeZone zone(TimeSpan(2, 0, 0));
        // 23:00 universal is 01:00 the next day at +2 h, so the local date already lies in 2025
        // while universal time is still in 2024.
        ScopedDeviceClock clock("2024-12-31T23:00:00Z");
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 12, 31, 23, 0, 0));
        EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTime::Now(), DateTime(2025, 1, 1, 1, 0, 0));
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::Today(), DateTime(2025, 1, 1));

        // Ninety minutes are accepted as a span and carry 23:00 over midnight to 00:30.
        DeviceClock::Advance(TimeSpan(0, 90, 0));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 1, 1, 0, 30, 0));
        // A text that is not a date returns false and leaves the clock where it was.
        EXPECT_FALSE(DeviceClock::SetUtcNow("tomorrow"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"tomorrow\""));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 1, 1, 0, 30, 0));
        // A local date is converted before it is set, so 12:00 at +2 h becomes 10:00 universal.
        DeviceClock::SetUtcNow(DateTime(2025, 6, 1, 12, 0, 0, DateTimeKind::Local));
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 6, 1, 10, 0, 0));
    }
    // The end of the scoped clock hands control back to the real one.
    EXPECT_FALSE(DeviceClock::IsManual());
    EXPECT_GT(DateTime::UtcNow(), DateTime(2020, 1, 1));
}

TEST(DateTimeTest, Iso8601TextsReadAndWrite) {
    ScopedTimeZone zone(TimeSpan(2, 0, 0));
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
        const char* written;
    };
    // The suffix decides the kind: Z gives universal, none gives unspecified, and an offset gives
    // local time in the zone in force. So 12:00+05:00 is 07:00 universal and reads as 09:00 at +2
    // h. Digits after the seventh decimal are cut, because one tick is 100 ns, and trailing zeros
    // are not written.
    const Case cases[] = {
        {"2024-03-01T12:00:00Z", DateTime(2024, 3, 1, 12, 0, 0), DateTimeKind::Utc, "2024-03-01T12:00:00Z"},
        {"2024-03-01T12:00:00", DateTime(2024, 3, 1, 12, 0, 0), DateTimeKind::Unspecified, "2024-03-01T12:00:00"},
        {"2024-03-01", DateTime(2024, 3, 1), DateTimeKind::Unspecified, "2024-03-01T00:00:00"},
        {"2024-03-01 12:05", DateTime(2024, 3, 1, 12, 5, 0), DateTimeKind::Unspecified, "2024-03-01T12:05:00"},
        {"2024-03-01T12:00:00.5Z", DateTime(2024, 3, 1, 12, 0, 0, 500), DateTimeKind::Utc, "2024-03-01T12:00:00.5Z"},
        {"2024-03-01T12:00:00.1234567z", DateTime(2024, 3, 1, 12, 0, 0).AddTicks(1234567), DateTimeKind::Utc,
         "2024-03-01T12:00:00.1234567Z"},
        {"2024-03-01T12:00:00,123456789Z", DateTime(2024, 3, 1, 12, 0, 0).AddTicks(1234567), DateTimeKind::Utc,
         "2024-03-01T12:00:00.1234567Z"},
        {"2024-03-01T12:00:00+05:00", DateTime(2024, 3, 1, 9, 0, 0), DateTimeKind::Local, "2024-03-01T09:00:00+02:00"},
        {"2024-03-01T12:00:00-0330", DateTime(2024, 3, 1, 17, 30, 0), DateTimeKind::Local, "2024-03-01T17:30:00+02:00"},
        {"2024-03-01T12:00:00+02", DateTime(2024, 3, 1, 12, 0, 0), DateTimeKind::Local, "2024-03-01T12:00:00+02:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->Ticks(), c.expected.Ticks());
        EXPECT_EQ(date->Kind(), c.kind);
        EXPECT_EQ(date->ToIso8601(), c.written);
        EXPECT_EQ(DateTime::ParseIso8601(c.written)->Ticks(), date->Ticks());
    }
    // Besides malformed texts, this holds dates whose universal time leaves the calendar: midnight
    // of year 1 at +01:00 falls an hour before it starts, and the last second of 9999 at -01:00
    // falls after its end.
    const char* rejected[] = {
        "",
        "2024-3-1",
        "2024-02-30",
        "2024-03-01T24:00:00",
        "2024-03-01T12:00:00+",
        "2024-03-01T12:00:00Zjunk",
        "0000-01-01",
        "2024-03-01T12:00:00.",
        "2024-03-01T12",
        "0001-01-01T00:00:00+01:00",
        "9999-12-31T23:59:59-01:00",
        " 2024-03-01",
        "2024-03-01T12:00:00+24:00",
    };
    for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << '"' << text << '"';

    // This variant returns universal time for any input: an offset is taken off, and a text
    // without one is taken as universal already.
    EXPECT_EQ(*DateTime::ParseIso8601Utc("2024-03-01T12:00:00+05:00"), DateTime(2024, 3, 1, 7, 0, 0));
    EXPECT_EQ(DateTime::ParseIso8601Utc("2024-03-01T12:00:00")->Kind(), DateTimeKind::Utc);
    // Both parts of a western offset are negative, yet the text carries a single sign in front:
    // -05:30.
    ScopedTimeZone west(TimeSpan(-5, -30, 0));
    EXPECT_EQ(DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local).ToIso8601(), "2024-03-01T00:00:00-05:30");
}

}  // namespace
