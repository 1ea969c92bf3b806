// Combinations of the tacos.
#include "data/content/taco_plate_so.h"

namespace {
constexpr int At(TacoIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& TacoPlateSO::IngredientNames() const {
    // The :: reaches the free template, which this member's name would otherwise hide.
    return ::IngredientNames<TacoIngredients>();
}

void TacoPlateSO::GeneratePlateCombinations() {
    using E = TacoIngredients;
    // Written out by hand: two optional extras give 2 * 2 = 4 combinations, and the meat leads
    // each one.
    AddPlateCombination({At(E::Meat)});
    AddPlateCombination({At(E::Meat), At(E::Vegetables)});
    AddPlateCombination({At(E::Meat), At(E::Sauce)});
    AddPlateCombination({At(E::Meat), At(E::Vegetables), At(E::Sauce)});
}
