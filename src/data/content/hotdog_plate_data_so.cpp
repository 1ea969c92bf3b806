// Combinations and assembly of the chicken plate.
#include "data/content/hotdog_plate_data_so.h"

namespace {
// Lists the finished chicken plates and decides whether a plate under assembly may take one more
// ingredient, both by the enum's numeric values, which must therefore equal the positions IndexOf
// returns.
constexpr int At(ChickenIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& HotdogPlateDataSO::IngredientNames() const {
    return ::IngredientNames<ChickenIngredients>();
}

void HotdogPlateDataSO::GeneratePlateCombinations() {
    using E = ChickenIngredients;
    AddPlateCombination({At(E::Dish), At(E::Chicken)});
    AddPlateCombination({At(E::Dish), At(E::Chicken), At(E::Potatoes)});
    AddPlateCombination({At(E::Dish), At(E::Chicken), At(E::Mustard)});
    // Mustard may go on before potatoes, so an assembled plate can hold these two in the other
    // order.
    AddPlateCombination({At(E::Dish), At(E::Chicken), At(E::Potatoes), At(E::Mustard)});
}

bool HotdogPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = ChickenIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::Dish):
            accepted = plate.empty();
            break;
        case At(E::Chicken):
            accepted = has(E::Dish) && !has(E::Chicken);
            break;
        case At(E::Potatoes):
        case At(E::Mustard):
            // With [Dish, Chicken, Mustard] on the plate, Potatoes still pass and a second Mustard
            // does not.
            accepted = has(E::Dish) && has(E::Chicken) && !Holds(plate, position);
            break;
        default:
            break;
    }
    // A refused ingredient leaves the plate untouched.
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
