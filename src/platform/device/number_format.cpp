// Number formats of the screens, from the digits of the magnitude and a sign.
#include "platform/device/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/device/log.h"

namespace {

enum class Style { Plain, Grouped, ZeroPadded, Unknown };

struct Format {
    Style style = Style::Plain;
    size_t minimumDigits = 0;
};

Format ParseFormat(std::string_view format) {
    if (format.empty() || format == "G" || format == "g") return {Style::Plain, 0};
    if (format == "N0" || format == "n0") return {Style::Grouped, 0};
    if (format.find_first_not_of('0') == std::string_view::npos) return {Style::ZeroPadded, format.size()};
    return {Style::Unknown, 0};
}

// Once per format text, so a counter that refreshes every frame does not flood the log.
void WarnUnknown(std::string_view format) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(mutex);
    if (warned.contains(format)) return;
    warned.emplace(format);
    Log::Warning("FormatNumber: unknown format \"" + std::string(format) + "\", writing the plain number");
}

// `digits` is the magnitude without sign or leading zeros ("0" for zero). The text is sized once and written in place:
// a counter formats its number every time it changes.
std::string Compose(bool negative, std::string_view digits, const Format& format) {
    const size_t count = digits.size();
    size_t commas = 0;
    size_t zeros = 0;
    if (format.style == Style::Grouped && count > 0) commas = (count - 1) / 3;
    if (format.style == Style::ZeroPadded && count < format.minimumDigits) zeros = format.minimumDigits - count;
    std::string result((negative ? 1 : 0) + zeros + count + commas, '0');
    char* out = result.data();
    if (negative) *out++ = '-';
    out += zeros;
    if (commas == 0) {
        digits.copy(out, count);
        return result;
    }
    // The first group takes what is left over by the groups of three.
    size_t group = count - commas * 3;
    for (size_t i = 0; i < count; ++i) {
        if (group == 0) {
            *out++ = ',';
            group = 3;
        }
        *out++ = digits[i];
        --group;
    }
    return result;
}

std::string FormatInteger(bool negative, uint64_t magnitude, std::string_view formatText) {
    Format format = ParseFormat(formatText);
    if (format.style == Style::Unknown) WarnUnknown(formatText);
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof(digits), magnitude).ptr;
    return Compose(negative, std::string_view(digits, end - digits), format);
}

}  // namespace

std::string FormatNumber(int64_t value, std::string_view format) {
    // Magnitude in unsigned arithmetic so that the smallest value has one.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatInteger(value < 0, magnitude, format);
}

std::string FormatNumber(int32_t value, std::string_view format) {
    return FormatNumber(int64_t{value}, format);
}

std::string FormatNumber(double value, std::string_view formatText) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    Format format = ParseFormat(formatText);
    if (format.style == Style::Unknown) WarnUnknown(formatText);
    if (format.style == Style::Plain || format.style == Style::Unknown) {
        char text[64];
        auto end = std::to_chars(text, text + sizeof(text), value).ptr;
        return std::string(text, end);
    }
    double rounded = std::round(value);  // half away from zero
    // Counters refresh every frame: whole values that fit 64 bits skip printf (they are exact integers).
    if (std::fabs(rounded) < 0x1p63) {
        auto whole = static_cast<int64_t>(rounded);
        uint64_t magnitude = whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof(digits), magnitude).ptr;
        return Compose(whole < 0, std::string_view(digits, end - digits), format);
    }
    // Every whole double prints exactly with %.0f (up to 309 digits).
    char digits[320];
    int length = std::snprintf(digits, sizeof(digits), "%.0f", std::fabs(rounded));
    if (length <= 0 || length >= static_cast<int>(sizeof(digits))) return "0";
    return Compose(rounded < 0, std::string_view(digits, length), format);
}
