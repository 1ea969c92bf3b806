// Combinations of the enchiladas.
#include "data/content/enchilada_plate_so.h"

namespace {
// Registers the two enchilada plates, meat alone and meat with salad; assembly stays with
// PlateDataSO because AddIngredientToPlate is not overridden.
constexpr int At(EnchiladaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& EnchiladaPlateSO::IngredientNames() const {
    return ::IngredientNames<EnchiladaIngredients>();
}

void EnchiladaPlateSO::GeneratePlateCombinations() {
    using E = EnchiladaIngredients;
    AddPlateCombination({At(E::Meat)});
    AddPlateCombination({At(E::Meat), At(E::Salad)});
}
