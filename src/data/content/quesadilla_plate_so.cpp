// Combinations of the quesadilla.
#include "data/content/quesadilla_plate_so.h"

namespace {
// Lists the quesadilla's two plates by hand as ingredient numbers, so sauce without the quesadilla
// is not a combination.
constexpr int At(QuesadillaIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& QuesadillaPlateSO::IngredientNames() const {
    // The leading :: reaches the global template, which this member's own name would otherwise
    // hide.
    return ::IngredientNames<QuesadillaIngredients>();
}

void QuesadillaPlateSO::GeneratePlateCombinations() {
    using E = QuesadillaIngredients;
    AddPlateCombination({At(E::Quesadilla)});
    AddPlateCombination({At(E::Quesadilla), At(E::Sauce)});
}
