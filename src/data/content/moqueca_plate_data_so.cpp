// Combinations of the moqueca.
#include "data/content/moqueca_plate_data_so.h"

namespace {
// Lists the moqueca's orders as positions made by At. The two extras are independent, so while
// only the lime is locked the first two orders stay on the menu.
constexpr int At(MoquecaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& MoquecaPlateDataSO::IngredientNames() const {
    return ::IngredientNames<MoquecaIngredients>();
}

void MoquecaPlateDataSO::GeneratePlateCombinations() {
    using E = MoquecaIngredients;
    AddPlateCombination({At(E::Moqueca)});
    AddPlateCombination({At(E::Moqueca), At(E::Prawn)});
    AddPlateCombination({At(E::Moqueca), At(E::Lime)});
    AddPlateCombination({At(E::Moqueca), At(E::Prawn), At(E::Lime)});
}
