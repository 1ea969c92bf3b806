// Combinations of the xinxim.
#include "data/content/xinxim_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Builds the dish's plates as lists of ingredient indexes, turning each enum value into its number
// on the way.
constexpr int At(XinximIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& XinximPlateDataSO::IngredientNames() const {
    return ::IngredientNames<XinximIngredients>();
}

void XinximPlateDataSO::GeneratePlateCombinations() {
    using E = XinximIngredients;
    const std::vector<E> sides = {E::Farofa, E::Cashew, E::Coriander};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination;
        for (E e : subset) combination.push_back(At(e));
        // Added to the empty subset as well, so xinxim with no side is one of the combinations.
        combination.push_back(At(E::Xinxim));
        AddPlateCombination(combination);
    }
}
