// Combinations of the tempura.
#include "data/content/tempura_plate_data_so.h"

namespace {
constexpr int At(TempuraIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& TempuraPlateDataSO::IngredientNames() const {
    // Qualified with :: because the member of the same name hides the free template.
    return ::IngredientNames<TempuraIngredients>();
}

void TempuraPlateDataSO::GeneratePlateCombinations() {
    using E = TempuraIngredients;
    // Chive is the only extra, so two combinations cover the dish; neither leaves out the prawn.
    AddPlateCombination({At(E::Prawn)});
    AddPlateCombination({At(E::Prawn), At(E::Chive)});
}
