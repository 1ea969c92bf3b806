// Combinations and assembly of the pizza.
#include "data/content/pizza_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Builds the pizza's orders from every choice of toppings and decides which ingredient a plate
// accepts next. Both use ingredient positions, which At derives from the enumeration.
constexpr int At(PizzaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& PizzaPlateDataSO::IngredientNames() const {
    // The leading :: selects the global template; without it the name would resolve to this
    // method.
    return ::IngredientNames<PizzaIngredients>();
}

void PizzaPlateDataSO::GeneratePlateCombinations() {
    using E = PizzaIngredients;
    const std::vector<E> sides = {E::Salami, E::Pepper, E::Olives, E::Mushrooms};
    // Four toppings give 2 x 2 x 2 x 2 = 16 subsets. The empty one leaves just dough and base, the
    // plain pizza.
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination = {At(E::Dough), At(E::Base)};
        for (E e : subset) combination.push_back(At(e));
        AddPlateCombination(combination);
    }
}

bool PizzaPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = PizzaIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::Dough):
            accepted = !has(E::Dough);
            break;
        case At(E::Base):
            accepted = has(E::Dough) && !has(E::Base);
            break;
        case At(E::Salami):
        case At(E::Pepper):
        case At(E::Olives):
        case At(E::Mushrooms):
            // One rule serves all four toppings, with position telling which one was added: a
            // plate with salami refuses more salami but still takes olives.
            accepted = has(E::Dough) && has(E::Base) && !Holds(plate, position);
            break;
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
