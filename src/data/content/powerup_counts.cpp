// Named boost counts of the content files.
#include "data/content/powerup_counts.h"

#include "data/content/content_reader.h"
#include "data/content/powerups.h"

// Turns an object of named counts into a list indexed by POWERUPS value. The counts are gathered
// by name in a local list that starts at zero, which then replaces whatever `out` held.
void ReadPowerupCounts(ContentReader& reader, const char* key, std::vector<int>& out) {
    std::vector<int> counts(kPowerupCount, 0);
    reader.Object(key, [&counts](ContentReader& kinds) {
        for (int k = 0; k < kPowerupCount; ++k) {
            const std::string& name = PowerupNames()[static_cast<size_t>(k)];
            kinds.Field(name.c_str(), counts[static_cast<size_t>(k)]);
            if (counts[static_cast<size_t>(k)] < 0) kinds.Fail(name, "must be 0 or more");
        }
    });
    out = std::move(counts);
}
