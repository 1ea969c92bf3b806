// Scripted tutorial dishes.
#include "data/content/tutorial_plate.h"

#include <nlohmann/json.hpp>

#include "data/content/content_reader.h"
#include "data/content/plate_type_names.h"

namespace {
// Until the kitchen's ingredient type is linked here, the kind name is what tells an ingredient apart.
const char* const kIngredientKind = "IngredientSO";
}  // namespace

void TutorialPlate::Read(ContentReader& reader) {
    reader.Enum("plateType", plateType, KnownPlateTypeNames());
    reader.RefList("ingredients", ingredients);
}

void TutorialPlate::Check(ContentChecker& checker, const std::string& field) const {
    checker.Require(!ingredients.empty(), field + ".ingredients", "a dish needs at least one ingredient");
    for (size_t i = 0; i < ingredients.size(); ++i) {
        const ContentAsset* a = ingredients[i];
        checker.Require(a && a->Kind() == kIngredientKind, field + ".ingredients[" + std::to_string(i) + "]",
                        "must name an " + std::string(kIngredientKind) + (a ? ", not a " + a->Kind() : ""));
    }
}

void ReadTutorialPlates(ContentReader& reader, const char* key, std::vector<TutorialPlate>& out) {
    // Room for every entry first: a reallocation would leave the pending links pointing at moved plates.
    if (reader.Has(key) && reader.Json().at(key).is_array()) out.reserve(out.size() + reader.Json().at(key).size());
    reader.Array(key, [&out](ContentReader& r) { out.emplace_back().Read(r); });
}
