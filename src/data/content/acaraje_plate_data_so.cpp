// Combinations of the acaraje.
#include "data/content/acaraje_plate_data_so.h"

#include "data/util/vrel_utils.h"

namespace {
// Lists the plates this dish can be ordered as, each one a subset of the sides turned into
// ingredient numbers.
constexpr int At(AcarajeIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& AcarajePlateDataSO::IngredientNames() const {
    // The leading :: is needed: the member of the same name hides the free template.
    return ::IngredientNames<AcarajeIngredients>();
}

void AcarajePlateDataSO::GeneratePlateCombinations() {
    using E = AcarajeIngredients;
    const std::vector<E> sides = {E::Lime, E::Potato};
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        std::vector<int> combination;
        for (E e : subset) combination.push_back(At(e));
        // Added outside the power set, so the empty subset still gives a plain acaraje.
        combination.push_back(At(E::Acaraje));
        AddPlateCombination(combination);
    }
}
