#pragma once
// Numbers as the screens show them, the same on every device (invariant culture): "N0" for counts and coins
// ("1,234,567"), zero patterns such as "00" for small counters ("05"). Unknown formats give the plain decimal
// text with a warning.

#include <cstdint>
#include <string>
#include <string_view>

// "N0": thousands separated by ",", no decimals, a leading "-" for negatives.
// "0", "00", "000", ...: at least that many digits, zero-padded after the sign (-5 with "00" is "-05").
// "" or "G": the plain decimal text.
// Floating values round half away from zero; a value that rounds to zero shows no sign.
std::string FormatNumber(int32_t value, std::string_view format);
std::string FormatNumber(int64_t value, std::string_view format);
std::string FormatNumber(double value, std::string_view format);
