// The warnings of out-of-range stored values.
#include "data/player/stored_value_checks.h"

#include <string>

#include "platform/device/log.h"

// Passes zero and above through silently, while -5 logs a warning with its name and value and
// becomes 0.
int StoredCount(int value, std::string_view what) {
    if (value >= 0) return value;
    Log::Warning("Stored " + std::string(what) + " " + std::to_string(value) + " is negative; read as 0");
    return 0;
}
