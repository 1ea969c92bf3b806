// Combinations of the wok noodles.
#include "data/content/asian_rice_plate_data_so.h"

namespace {
constexpr int At(WokIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

// Returns the shared name list by reference, so the noodles build no list of their own.
const std::vector<std::string>& AsianRicePlateDataSO::IngredientNames() const {
    return ::IngredientNames<WokIngredients>();
}

// Two optional extras, each present or absent, make 2 x 2 = 4 lists, and Noodles opens each one.
void AsianRicePlateDataSO::GeneratePlateCombinations() {
    using E = WokIngredients;
    AddPlateCombination({At(E::Noodles)});
    AddPlateCombination({At(E::Noodles), At(E::SoySauce)});
    AddPlateCombination({At(E::Noodles), At(E::Prawns)});
    AddPlateCombination({At(E::Noodles), At(E::SoySauce), At(E::Prawns)});
}
