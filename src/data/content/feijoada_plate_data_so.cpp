// Combinations of the feijoada.
#include "data/content/feijoada_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Builds the feijoada's orders as lists of enum values, one for each subset of the three sides.
constexpr int At(FeijoadaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& FeijoadaPlateDataSO::IngredientNames() const {
    return ::IngredientNames<FeijoadaIngredients>();
}

void FeijoadaPlateDataSO::GeneratePlateCombinations() {
    using E = FeijoadaIngredients;
    const std::vector<E> sides = {E::Pineapple, E::Quiabo, E::Rice};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination;
        for (E e : subset) combination.push_back(At(e));
        // Added outside the subsets, so no combination lacks the stew, and the empty subset gives
        // the stew on its own.
        combination.push_back(At(E::Feijoada));
        AddPlateCombination(combination);
    }
}
