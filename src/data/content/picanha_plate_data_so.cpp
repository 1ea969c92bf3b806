// Combinations and assembly of the picanha.
#include "data/content/picanha_plate_data_so.h"

namespace {
// Lists the picanha's orders and decides which ingredient a plate accepts next, both by ingredient
// position.
constexpr int At(PicanhaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& PicanhaPlateDataSO::IngredientNames() const {
    return ::IngredientNames<PicanhaIngredients>();
}

void PicanhaPlateDataSO::GeneratePlateCombinations() {
    using E = PicanhaIngredients;
    AddPlateCombination({At(E::Meat)});
    AddPlateCombination({At(E::Meat), At(E::Vegetables)});
}

bool PicanhaPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = PicanhaIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::Meat):
            // Unlike the base rule this does not ask for an empty plate, only for one without
            // meat.
            accepted = !has(E::Meat);
            break;
        case At(E::Vegetables):
            // The size test also refuses a second helping: with the meat alone the size is 1 and
            // vegetables are accepted, after that it is 2.
            accepted = plate.size() == 1 && has(E::Meat);
            break;
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
