// Combinations and assembly of the burger.
#include "data/content/burger_plate_data_so.h"

namespace {
// Must stay constexpr: AddIngredientToPlate uses its results as case labels, which have to be
// compile-time constants.
constexpr int At(BurgersIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& BurgerPlateDataSO::IngredientNames() const {
    return ::IngredientNames<BurgersIngredients>();
}

void BurgerPlateDataSO::GeneratePlateCombinations() {
    using E = BurgersIngredients;
    AddPlateCombination({At(E::Buns), At(E::Meat)});
    AddPlateCombination({At(E::Buns), At(E::Meat), At(E::Cheese)});
    AddPlateCombination({At(E::Buns), At(E::Meat), At(E::Salad)});
    AddPlateCombination({At(E::Buns), At(E::Meat), At(E::Cheese), At(E::Salad)});
}

bool BurgerPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = BurgersIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    // The position selects the rule below; one that matches no case leaves accepted false, and the
    // ingredient is refused.
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::Buns):
            // Asking for an empty plate also rules out a second bun.
            accepted = plate.empty();
            break;
        case At(E::Meat):
            accepted = has(E::Buns) && !has(E::Meat);
            break;
        case At(E::Cheese):
        case At(E::Salad):
            // Cheese and salad share this rule, so the repeat test uses position instead of a
            // fixed ingredient. Neither looks for the other: after Buns and Meat, both Cheese then
            // Salad and Salad then Cheese are accepted.
            accepted = has(E::Buns) && has(E::Meat) && !Holds(plate, position);
            break;
        default:
            break;
    }
    // A refused ingredient leaves the plate unchanged.
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
