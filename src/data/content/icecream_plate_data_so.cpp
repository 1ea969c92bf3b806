// Combinations and assembly of the Japanese ice cream.
#include "data/content/icecream_plate_data_so.h"

namespace {
// Lists the six finished desserts and assembles them one ingredient at a time: the ice cream
// already on the plate decides which fruit may follow, and enum values must equal the positions
// IndexOf returns.
constexpr int At(IceCreamJapanIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& IcecreamPlateDataSO::IngredientNames() const {
    return ::IngredientNames<IceCreamJapanIngredients>();
}

void IcecreamPlateDataSO::GeneratePlateCombinations() {
    using E = IceCreamJapanIngredients;
    AddPlateCombination({At(E::ChocolateIceCream)});
    AddPlateCombination({At(E::StrawberryIceCream)});
    AddPlateCombination({At(E::VanillaIceCream)});
    AddPlateCombination({At(E::ChocolateIceCream), At(E::Strawberry)});
    AddPlateCombination({At(E::StrawberryIceCream), At(E::Blueberries)});
    AddPlateCombination({At(E::VanillaIceCream), At(E::Grapes)});
}

bool IcecreamPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = IceCreamJapanIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    // Worked out before the switch because the three flavours share it: with vanilla on the plate,
    // chocolate, strawberry and more vanilla are all refused.
    bool anyIceCream = has(E::ChocolateIceCream) || has(E::StrawberryIceCream) || has(E::VanillaIceCream);
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::ChocolateIceCream):
        case At(E::StrawberryIceCream):
        case At(E::VanillaIceCream):
            accepted = !anyIceCream;
            break;
        case At(E::Strawberry):
            // Strawberry is the fruit here and goes on chocolate; the flavour StrawberryIceCream
            // takes blueberries instead.
            accepted = has(E::ChocolateIceCream) && !has(E::Strawberry);
            break;
        case At(E::Blueberries):
            accepted = has(E::StrawberryIceCream) && !has(E::Blueberries);
            break;
        case At(E::Grapes):
            accepted = has(E::VanillaIceCream) && !has(E::Grapes);
            break;
        // An ingredient at another position is refused, since `accepted` stays false.
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
