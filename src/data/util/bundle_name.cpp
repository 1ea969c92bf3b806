// The plain bundle names.
#include "data/util/bundle_name.h"

#include <algorithm>

// Explicit ranges keep the locale out of the test; one '.' or '/' anywhere refuses the whole name.
bool IsPlainBundleName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
