// Combinations and assembly of the basket.
#include "data/content/chicken_plate_so.h"

namespace {
// Constexpr so that the switch in AddIngredientToPlate can use the results as case labels.
constexpr int At(BasquetIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& ChickenPlateSO::IngredientNames() const {
    return ::IngredientNames<BasquetIngredients>();
}

void ChickenPlateSO::GeneratePlateCombinations() {
    using E = BasquetIngredients;
    // Two bases, two choices of tomato or avocado, and three of lemon, onion or both make 2 x 2 x
    // 3 = 12 lists. The first eight hold either lemon or onion.
    AddPlateCombination({At(E::Broccoli), At(E::Lemon), At(E::Tomato)});
    AddPlateCombination({At(E::Broccoli), At(E::Onion), At(E::Tomato)});
    AddPlateCombination({At(E::Broccoli), At(E::Lemon), At(E::Avocado)});
    AddPlateCombination({At(E::Broccoli), At(E::Onion), At(E::Avocado)});
    AddPlateCombination({At(E::Potato), At(E::Lemon), At(E::Tomato)});
    AddPlateCombination({At(E::Potato), At(E::Onion), At(E::Tomato)});
    AddPlateCombination({At(E::Potato), At(E::Lemon), At(E::Avocado)});
    AddPlateCombination({At(E::Potato), At(E::Onion), At(E::Avocado)});
    // The last four hold lemon and onion together, one for each pairing of base with tomato or
    // avocado.
    AddPlateCombination({At(E::Broccoli), At(E::Lemon), At(E::Onion), At(E::Tomato)});
    AddPlateCombination({At(E::Broccoli), At(E::Lemon), At(E::Onion), At(E::Avocado)});
    AddPlateCombination({At(E::Potato), At(E::Lemon), At(E::Onion), At(E::Tomato)});
    AddPlateCombination({At(E::Potato), At(E::Lemon), At(E::Onion), At(E::Avocado)});
}

bool ChickenPlateSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = BasquetIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::Broccoli):
            // Tests for a repeat and for the rival base: once Potato is on the plate Broccoli is
            // refused, and the case below mirrors this. A change to one of the pair must be made
            // to both.
            accepted = !has(E::Broccoli) && !has(E::Potato);
            break;
        case At(E::Potato):
            accepted = !has(E::Potato) && !has(E::Broccoli);
            break;
        case At(E::Tomato):
            accepted = !has(E::Tomato) && !has(E::Avocado);
            break;
        case At(E::Avocado):
            accepted = !has(E::Avocado) && !has(E::Tomato);
            break;
        case At(E::Lemon):
        case At(E::Onion):
            // Lemon and onion have no rival, so only a repeat is refused. Lemon may even open an
            // empty basket, and the fullest basket this method can build has four sides.
            accepted = !Holds(plate, position);
            break;
        default:
            break;
    }
    // The plate keeps the order in which the sides arrived.
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
