// Number formats of the screens: "N0" grouping, zero patterns and the fallback for unknown formats.
#include "platform/device/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "platform/device/log.h"

namespace {

// Checks the text FormatNumber makes from a number and a format string. Each case holds its value
// in a variant, and Format uses std::visit to pass it on in its own type, so one table covers
// 32-bit, 64-bit and floating-point input. A log capture shows which formats draw a warning.
struct Case {
    std::variant<int32_t, int64_t, double> value;
    const char* format;
    const char* expected;
};

std::string Format(const Case& c) {
    return std::visit([&](auto value) { return FormatNumber(value, c.format); }, c.value);
}

TEST(NumberFormatTest, KnownFormats) {
    // Halves round away from zero: 2.5 gives 3 and -0.5 gives -1. Rounding comes before grouping,
    // so 999.5 becomes "1,000", and -0.4 loses its sign with its digits. Zero patterns count
    // digits only, which makes -5 "-05". The integer minimums have no positive counterpart in
    // their own type.
    const Case cases[] = {
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N0", "1,000"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {std::numeric_limits<int32_t>::min(), "N0", "-2,147,483,648"},
        {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {int64_t{100000}, "N0", "100,000"},
        {1234.5, "N0", "1,235"},
        {-1234.5, "N0", "-1,235"},
        {2.5, "N0", "3"},
        {0.5, "N0", "1"},
        {999.5, "N0", "1,000"},
        {-0.4, "N0", "0"},
        {1e20, "N0", "100,000,000,000,000,000,000"},
        // Either side of 2^63, where whole values stop fitting 64-bit integers.
        {9223372036854774784.0, "N0", "9,223,372,036,854,774,784"},
        {9223372036854775808.0, "N0", "9,223,372,036,854,775,808"},
        {-9223372036854775808.0, "N0", "-9,223,372,036,854,775,808"},
        {-0.5, "N0", "-1"},
        {5, "00", "05"},
        {0, "00", "00"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {5.5, "00", "06"},
        {7, "000", "007"},
        {int64_t{-12}, "000", "-012"},
        {42, "", "42"},
        {-42, "G", "-42"},
        {1.5, "", "1.5"},
        {std::nan(""), "N0", "NaN"},
        {-INFINITY, "N0", "-Infinity"},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Format(c), c.expected) << c.format << " of " << c.expected;
    // The empty format and "G" count as known, so they give the plain number without a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(NumberFormatTest, UnknownFormatsFallBackToThePlainNumberWarningOnce) {
    LogCapture log;
    EXPECT_EQ(FormatNumber(1234, "X7"), "1234");
    EXPECT_EQ(FormatNumber(int64_t{-1234}, "X7"), "-1234");
    EXPECT_EQ(FormatNumber(2.25, "X7"), "2.25");
    // The three calls use different number types but the same format, and the warning is not
    // repeated.
    EXPECT_EQ(log.Count("unknown format \"X7\""), 1);
}

}  // namespace
