// Unsigned counters of the stored forms.
#include "data/save/stored_form_reads.h"

#include <limits>
#include <string>

#include "platform/device/json_io.h"

namespace {
// Both readers take numbers as int64_t and narrow them only after this check: 4294967295 passes,
// while -1 and 4294967296 are refused.
bool FitsUInt32(int64_t value) {
    return value >= 0 && value <= static_cast<int64_t>(std::numeric_limits<uint32_t>::max());
}
}  // namespace

bool ReadUInt32(JsonReader& reader, std::string_view key, uint32_t& out) {
    int64_t wide = 0;
    // Returning before the assignment leaves `out` alone, so the field keeps the default its form
    // was made with.
    if (!reader.Read(key, wide)) return false;
    if (!FitsUInt32(wide)) {
        reader.Fail("'" + std::string(key) + "': " + std::to_string(wide) + " is out of range for a counter");
        return false;
    }
    out = static_cast<uint32_t>(wide);
    return true;
}

bool ReadUInt32Array(JsonReader& reader, std::string_view key, std::vector<uint32_t>& out) {
    std::vector<int64_t> wide;
    if (!reader.Read(key, wide)) return false;
    // Collected apart from `out`: for [5, -1] the reader fails at 'key[1]' and the 5 already taken
    // is dropped with the rest.
    std::vector<uint32_t> values;
    values.reserve(wide.size());
    for (size_t i = 0; i < wide.size(); ++i) {
        if (!FitsUInt32(wide[i])) {
            reader.Fail("'" + std::string(key) + "[" + std::to_string(i) + "]': " + std::to_string(wide[i]) +
                        " is out of range for a counter");
            return false;
        }
        values.push_back(static_cast<uint32_t>(wide[i]));
    }
    out = std::move(values);
    return true;
}
