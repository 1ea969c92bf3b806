// Reading DonutsLevelSO.
#include "data/content/donuts_level_so.h"

#include "data/content/level_kind_fields.h"

// Reads the common level fields through the base class, then the two caps this kind adds.
void DonutsLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    r.Field("maxClientDonuts", maxClientDonuts);
    r.Field("maxClientSmoothies", maxClientSmoothies);
}
