// Combinations of the ribs.
#include "data/content/ribs_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// constexpr lets the result stand where a constant is required; the combinations themselves are
// lists of int.
constexpr int At(RibsIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& RibsPlateDataSO::IngredientNames() const {
    // The leading :: is needed: without it the name would find this member and not the free
    // template.
    return ::IngredientNames<RibsIngredients>();
}

void RibsPlateDataSO::GeneratePlateCombinations() {
    using E = RibsIngredients;
    const std::vector<E> sides = {E::Rice, E::Chips, E::Sauce};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        // Starting from the ribs keeps them first in the list, and the empty subset gives the ribs
        // alone.
        std::vector<int> combination = {At(E::Ribs)};
        for (E e : subset) combination.push_back(At(e));
        AddPlateCombination(combination);
    }
}
