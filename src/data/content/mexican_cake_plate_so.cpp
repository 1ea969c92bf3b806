// Combinations of the Mexican cake.
#include "data/content/mexican_cake_plate_so.h"

namespace {
// Lists the cake's orders, each one extending the order before it by one ingredient. At turns an
// enumeration member into the ingredient position that AddPlateCombination takes.
constexpr int At(CakeIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& MexicanCakePlateSO::IngredientNames() const {
    return ::IngredientNames<CakeIngredients>();
}

void MexicanCakePlateSO::GeneratePlateCombinations() {
    using E = CakeIngredients;
    AddPlateCombination({At(E::Cake)});
    AddPlateCombination({At(E::Cake), At(E::Cream)});
    AddPlateCombination({At(E::Cake), At(E::Cream), At(E::Strawberry)});
}
