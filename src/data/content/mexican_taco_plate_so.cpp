// Combinations and assembly of the Mexican taco.
#include "data/content/mexican_taco_plate_so.h"

namespace {
// Lists the taco's orders and decides which ingredient a plate accepts next. Both work on
// ingredient positions: At gives the position of an enumeration member, IndexOf that of an
// ingredient object.
constexpr int At(MexicanTacoIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& MexicanTacoPlateSO::IngredientNames() const {
    return ::IngredientNames<MexicanTacoIngredients>();
}

void MexicanTacoPlateSO::GeneratePlateCombinations() {
    using E = MexicanTacoIngredients;
    AddPlateCombination({At(E::Meat), At(E::Taco)});
    AddPlateCombination({At(E::Meat), At(E::Taco), At(E::Onion)});
}

bool MexicanTacoPlateSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = MexicanTacoIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::Taco):
            accepted = !has(E::Taco);
            break;
        case At(E::Meat):
            accepted = has(E::Taco) && !has(E::Meat);
            break;
        case At(E::Onion):
            // Asking for the meat is enough, because this method accepts meat only on a plate that
            // already has the taco.
            accepted = has(E::Meat) && !has(E::Onion);
            break;
        // Null or an ingredient of another dish has index -1 and ends here, refused.
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
