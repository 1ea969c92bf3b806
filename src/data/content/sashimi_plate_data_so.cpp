// Combinations and assembly of the sashimi.
#include "data/content/sashimi_plate_data_so.h"

#include <algorithm>

#include "data/util/vrel_utils.h"

namespace {
constexpr int At(SashimiIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& SashimiPlateDataSO::IngredientNames() const {
    return ::IngredientNames<SashimiIngredients>();
}

void SashimiPlateDataSO::GeneratePlateCombinations() {
    using E = SashimiIngredients;
    const std::vector<E> pieces = {E::YellowTail, E::Salmon, E::Tuna, E::Soya, E::Wasabi, E::Ginger};
    // Six pieces give 64 subsets; the 8 made of condiments only, the empty one among them, are
    // skipped, which leaves 56.
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(pieces)) {
        auto holds = [&](E e) { return std::find(subset.begin(), subset.end(), e) != subset.end(); };
        // Condiments alone are no order; this drops the empty subset too.
        if (!(holds(E::YellowTail) || holds(E::Salmon) || holds(E::Tuna))) continue;
        std::vector<int> combination;
        for (E e : subset) combination.push_back(At(e));
        AddPlateCombination(combination);
    }
}

// The plate changes only when the answer is true. Starting empty, Soya is refused; after Salmon it
// is accepted, a second Soya is refused, and Tuna may still follow, giving [Salmon, Soya, Tuna].
// The plate therefore keeps the order of adding.
bool SashimiPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = SashimiIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool anyFish = has(E::YellowTail) || has(E::Salmon) || has(E::Tuna);
    // The position in the ingredient list is compared with the enum values, so the two must keep
    // the same order.
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::YellowTail):
        case At(E::Salmon):
        case At(E::Tuna):
            accepted = !Holds(plate, position);
            break;
        case At(E::Soya):
        case At(E::Wasabi):
        case At(E::Ginger):
            accepted = anyFish && !Holds(plate, position);
            break;
        // A position outside the six ingredients leaves accepted false, so the ingredient is
        // refused.
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
