// Combinations of the pozole.
#include "data/content/pozole_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Builds the pozole's accepted plates as lists of ingredient numbers. The two optional sides give
// four subsets, and each is closed with Frijoles before it is added.
constexpr int At(PozoleIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& PozolePlateDataSO::IngredientNames() const {
    return ::IngredientNames<PozoleIngredients>();
}

void PozolePlateDataSO::GeneratePlateCombinations() {
    using E = PozoleIngredients;
    const std::vector<E> sides = {E::Salad, E::Meat};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination;
        for (E e : subset) combination.push_back(At(e));
        // The empty subset becomes the plain [Frijoles] plate here.
        combination.push_back(At(E::Frijoles));
        AddPlateCombination(combination);
    }
}
