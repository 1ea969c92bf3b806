// Combinations and assembly of the ice cream cone.
#include "data/content/ice_cream_plate_data_so.h"

namespace {
// Lists the three finished cones and lets a plate take the cone first and then a single scoop,
// comparing enum values with the position IndexOf gives for the ingredient.
constexpr int At(IcecreamIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& IceCreamPlateDataSO::IngredientNames() const {
    return ::IngredientNames<IcecreamIngredients>();
}

void IceCreamPlateDataSO::GeneratePlateCombinations() {
    using E = IcecreamIngredients;
    AddPlateCombination({At(E::Cone), At(E::IC1)});
    AddPlateCombination({At(E::Cone), At(E::IC2)});
    AddPlateCombination({At(E::Cone), At(E::IC3)});
}

bool IceCreamPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = IcecreamIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::Cone):
            accepted = !has(E::Cone);
            break;
        case At(E::IC1):
        case At(E::IC2):
        case At(E::IC3):
            // Size 1 with the cone present means the cone alone: [Cone] takes IC2, while [Cone,
            // IC1] refuses IC2 and another IC1.
            accepted = plate.size() == 1 && has(E::Cone);
            break;
        default:
            break;
    }
    // Only an accepted ingredient changes the plate.
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
