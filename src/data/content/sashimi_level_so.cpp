// Reading SashimiLevelSO.
#include "data/content/sashimi_level_so.h"

#include "data/content/level_kind_fields.h"

void SashimiLevelSO::Read(ContentReader& r) {
    // The base fields come from the same reader as the ones below, so both sets of keys share one
    // object and must not clash.
    LevelDifficultySO::Read(r);
    r.Field("maxClientSashimi", maxClientSashimi);
    r.Field("maxClientTonkatsu", maxClientTonkatsu);
    r.Field("maxClientTempura", maxClientTempura);
    r.Field("maxClientSake", maxClientSake);
    // The key strings are the content format; renaming a member does not change them.
    ReadIngredientList(r, "sashimiIngredients", sashimiIngredients);
    ReadIngredientList(r, "tonkatsuIngredients", tonkatsuIngredients);
    ReadIngredientList(r, "tempuraIngredients", tempuraIngredients);
}
