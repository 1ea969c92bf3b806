// Combinations of the nachos.
#include "data/content/nacho_plate_data_so.h"

namespace {
// Lists three orders of a single ingredient each. Availability is tested per order, so a locked
// colour removes only its own order.
constexpr int At(NachoIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& NachoPlateDataSO::IngredientNames() const {
    return ::IngredientNames<NachoIngredients>();
}

void NachoPlateDataSO::GeneratePlateCombinations() {
    using E = NachoIngredients;
    AddPlateCombination({At(E::Yellow)});
    AddPlateCombination({At(E::Green)});
    AddPlateCombination({At(E::Red)});
}
