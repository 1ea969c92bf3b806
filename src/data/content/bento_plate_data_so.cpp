// Combinations of the bento box.
#include "data/content/bento_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
constexpr int At(BentoIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& BentoPlateDataSO::IngredientNames() const {
    return ::IngredientNames<BentoIngredients>();
}

void BentoPlateDataSO::GeneratePlateCombinations() {
    using E = BentoIngredients;
    // Rice stays out of this list because it is not optional. The empty subset becomes [Rice], and
    // the subset {Meat, Broccoli} becomes [Rice, Meat, Broccoli].
    const std::vector<E> sides = {E::Meat, E::Omelette, E::Broccoli};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination = {At(E::Rice)};
        for (E e : subset) combination.push_back(At(e));
        // Three sides give 2 x 2 x 2 = 8 subsets, hence eight calls.
        AddPlateCombination(combination);
    }
}
