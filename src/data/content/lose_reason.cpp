// Names of the lose reasons for log lines.
#include "data/content/lose_reason.h"

#include <array>

// Looks the reason up by its number in a table that must keep the enumeration's order: 3 gives
// Time, while -1 or 7 lies outside the table and is printed as a number.
std::string LoseReasonName(LoseReason reason) {
    static const std::array<const char*, 7> names = {"None",           "LoseLevel", "Customers", "Time",
                                                     "CustomerCantGo", "NoBurn",    "Garbage"};
    auto value = static_cast<int>(reason);
    if (value < 0 || value >= static_cast<int>(names.size())) return "LoseReason(" + std::to_string(value) + ")";
    return names[value];
}
