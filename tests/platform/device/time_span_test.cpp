// Time spans: signed components, totals, rounding from unit counts, saturation and the debug text.
#include "platform/device/time_span.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/device/log.h"

namespace {

// Pins down a span as a signed count of ticks, from building one to printing it. Spans go in
// through component constructors, a raw tick count or fractional unit counts, and come out as
// whole components, fractional totals or text. Results past either end stop at MinValue or
// MaxValue and leave a log line, so the tests that reach the limits count log lines as well.
TEST(TimeSpanTest, ComponentsTruncateTowardZeroWithTheSpansSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // Arguments carry into larger units: -90 minutes read back as -1 hour and -30 minutes, 47
    // hours as 1 day and 23 hours. A lone tick is shorter than a millisecond, so TimeSpan(-1)
    // reads as zero in each component.
    const Case cases[] = {
        {TimeSpan(1, 2, 3, 4, 5), 1, 2, 3, 4, 5},
        {TimeSpan(-1, -2, -3, -4, -5), -1, -2, -3, -4, -5},
        {TimeSpan(0, -90, 0), 0, -1, -30, 0, 0},
        {TimeSpan(-1), 0, 0, 0, 0, 0},
        {TimeSpan(0, 0, 0, -59, -999), 0, 0, 0, -59, -999},
        {TimeSpan(0, 47, 0, 0), 1, 23, 0, 0, 0},
        {TimeSpan::MinValue, -10675199, -2, -48, -5, -477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, TotalsAreFractionalAndSigned) {
    TimeSpan span(1, 12, 0, 0, 0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), 129600000);
    EXPECT_DOUBLE_EQ(TimeSpan(0, -90, 0).TotalHours(), -1.5);
}

TEST(TimeSpanTest, FromUnitCountsRoundToTheMillisecondHalfAwayFromZero) {
    LogCapture log;
    struct Case {
        TimeSpan span;
        int64_t ticks;
    };
    // 1.0005 s is 1000.5 ms, which goes to 1001 ms, and its negative twin goes to -1001 ms rather
    // than -1000 ms.
    const Case cases[] = {
        {TimeSpan::FromDays(1), TimeSpan::TicksPerDay},
        {TimeSpan::FromHours(-1.5), -90 * TimeSpan::TicksPerMinute},
        {TimeSpan::FromSeconds(1.0005), 1001 * TimeSpan::TicksPerMillisecond},
        {TimeSpan::FromSeconds(-1.0005), -1001 * TimeSpan::TicksPerMillisecond},
        {TimeSpan::FromMilliseconds(0.4), 0},
        {TimeSpan::FromMinutes(0.1), 6 * TimeSpan::TicksPerSecond},
    };
    for (const Case& c : cases) EXPECT_EQ(c.span.Ticks(), c.ticks) << c.span.ToString();
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "TimeSpan"));

    // NaN has no nearest span and becomes Zero, while the two huge counts clamp. Each conversion
    // logs once, hence 3 after none so far.
    EXPECT_EQ(TimeSpan::FromHours(std::nan("")), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue);
    EXPECT_EQ(log.Count("TimeSpan"), 3);
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfOverflowing) {
    LogCapture log;
    TimeSpan hour(1, 0, 0);
    TimeSpan minute(0, 1, 0);
    EXPECT_EQ(hour + minute, TimeSpan(1, 1, 0));
    EXPECT_EQ(minute - hour, TimeSpan(0, -59, 0));
    EXPECT_EQ(-hour, TimeSpan(-1, 0, 0));
    EXPECT_LT(-hour, minute);
    EXPECT_EQ(hour.Duration(), (-hour).Duration());
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "overflowed"));

    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
    EXPECT_EQ(TimeSpan::MinValue - TimeSpan(1), TimeSpan::MinValue);
    // Negating the smallest 64-bit tick count would give one more than MaxValue holds.
    EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
    EXPECT_EQ(log.Count("overflowed"), 3);
}

TEST(TimeSpanTest, DebugText) {
    EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
    EXPECT_EQ((-TimeSpan(1, 0, 0)).ToString(), "-01:00:00");
    // One tick is 100 ns, so a fraction takes seven digits. It is left out when zero, and so are
    // the days.
    EXPECT_EQ(TimeSpan(1).ToString(), "00:00:00.0000001");
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
