// Scripted tutorial dishes.
#include "data/content/tutorial_plate.h"

#include <nlohmann/json.hpp>

#include "data/content/content_reader.h"
#include "data/content/customer_plate.h"
#include "data/content/ingredient_so.h"

// Turns an authored dish into an order line, and loads and checks such dishes. Each GetPlate call
// makes a separate line, so two orders never share one.
std::shared_ptr<CustomerPlate> TutorialPlate::GetPlate() const {
    return std::make_shared<CustomerPlate>(plateType, ingredients);
}

void TutorialPlate::Read(ContentReader& reader) {
    reader.Enum("plateType", plateType, PlateTypeNames());
    reader.RefList("ingredients", ingredients);
}

void TutorialPlate::Check(ContentChecker& checker, const std::string& field) const {
    checker.Require(!ingredients.empty(), field + ".ingredients", "a dish needs at least one ingredient");
    for (size_t i = 0; i < ingredients.size(); ++i) {
        const IngredientSO* ingredient = ingredients[i];
        // A null link has no plate type to compare, yet it still counts as an entry in the test
        // for an empty list above.
        if (!ingredient) continue;
        checker.Require(ingredient->plateType == plateType, field + ".ingredients[" + std::to_string(i) + "]",
                        ingredient->AssetName() + " belongs to " + PlateTypeName(ingredient->plateType) +
                            ", the dish is " + PlateTypeName(plateType));
    }
}

void ReadTutorialPlates(ContentReader& reader, const char* key, std::vector<TutorialPlate>& out) {
    // Room for every entry first: a reallocation would leave the pending links pointing at moved plates.
    if (reader.Has(key) && reader.Json().at(key).is_array()) out.reserve(out.size() + reader.Json().at(key).size());
    // The plate is put in the vector first and read there. Reading into a local and copying it in
    // would leave the pending links pointing at the local.
    reader.Array(key, [&out](ContentReader& r) { out.emplace_back().Read(r); });
}
