// Combinations of the ramen bowl.
#include "data/content/ramen_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Builds the ramen bowl's accepted plates as lists of ingredient numbers, one for each subset of
// the three optional sides.
constexpr int At(RamenIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& RamenPlateDataSO::IngredientNames() const {
    return ::IngredientNames<RamenIngredients>();
}

void RamenPlateDataSO::GeneratePlateCombinations() {
    using E = RamenIngredients;
    const std::vector<E> sides = {E::Meat, E::Egg, E::Chive};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        // Each list starts with the broth, so the empty subset gives [Ramen] and the full one
        // [Ramen, Meat, Egg, Chive].
        std::vector<int> combination = {At(E::Ramen)};
        for (E e : subset) combination.push_back(At(e));
        AddPlateCombination(combination);
    }
}
