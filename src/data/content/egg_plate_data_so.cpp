// Combinations and assembly of the egg dish.
#include "data/content/egg_plate_data_so.h"

namespace {
// Lets an egg plate grow along one of two branches, cheese then bacon or bread then avocado. Each
// rule looks at what the plate already holds, and only an accepted ingredient is appended, so the
// order of adding decides the branch. The five registered combinations are the plates these rules
// can reach from an empty one.
constexpr int At(EggIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& EggPlateDataSO::IngredientNames() const {
    return ::IngredientNames<EggIngredients>();
}

void EggPlateDataSO::GeneratePlateCombinations() {
    using E = EggIngredients;
    AddPlateCombination({At(E::Egg)});
    AddPlateCombination({At(E::Egg), At(E::Cheese)});
    AddPlateCombination({At(E::Egg), At(E::Bread)});
    AddPlateCombination({At(E::Egg), At(E::Cheese), At(E::Bacon)});
    AddPlateCombination({At(E::Egg), At(E::Bread), At(E::Avocado)});
}

bool EggPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = EggIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::Egg):
            accepted = !has(E::Egg);
            break;
        case At(E::Cheese):
            // Whichever of cheese and bread comes first shuts out the other: after egg and bread,
            // cheese is refused.
            accepted = has(E::Egg) && !has(E::Bread) && !has(E::Cheese);
            break;
        case At(E::Bacon):
            accepted = has(E::Egg) && has(E::Cheese) && !has(E::Bacon) && !has(E::Bread);
            break;
        case At(E::Bread):
            accepted = has(E::Egg) && !has(E::Bread) && !has(E::Cheese);
            break;
        case At(E::Avocado):
            accepted = has(E::Egg) && has(E::Bread) && !has(E::Avocado) && !has(E::Cheese);
            break;
        // An ingredient whose index matches none of the five leaves accepted false.
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
