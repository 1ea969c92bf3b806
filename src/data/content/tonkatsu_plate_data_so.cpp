// Combinations and assembly of the tonkatsu.
#include "data/content/tonkatsu_plate_data_so.h"

#include <algorithm>

#include "data/util/vrel_utils.h"

namespace {
constexpr int At(TonkatsuIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& TonkatsuPlateDataSO::IngredientNames() const {
    return ::IngredientNames<TonkatsuIngredients>();
}

void TonkatsuPlateDataSO::GeneratePlateCombinations() {
    using E = TonkatsuIngredients;
    const std::vector<E> sides = {E::PorkMeat, E::Soya, E::Wakame};
    // Three sides give 8 subsets. Soya alone and Soya with Wakame are dropped for lack of pork,
    // which leaves 6.
    for (const std::vector<E>& subset : VrelUtils::GetPowerSet(sides)) {
        auto holds = [&](E e) { return std::find(subset.begin(), subset.end(), e) != subset.end(); };
        // The soy sauce goes on the pork.
        if (holds(E::Soya) && !holds(E::PorkMeat)) continue;
        // The rice is not among the sides, so it is put in front of every combination; the empty
        // subset gives plain rice.
        std::vector<int> combination = {At(E::Rice)};
        for (E e : subset) combination.push_back(At(e));
        AddPlateCombination(combination);
    }
}

// Returns whether the ingredient was taken, and leaves the plate untouched when it was not. On
// [Rice, Wakame] the soy sauce is refused; once PorkMeat is added it is accepted, and a second one
// is refused.
bool TonkatsuPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = TonkatsuIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    const int position = IndexOf(ingredient);
    bool accepted = false;
    switch (position) {
        case At(E::Rice):
            accepted = !has(E::Rice);
            break;
        case At(E::PorkMeat):
        case At(E::Wakame):
            accepted = has(E::Rice) && !Holds(plate, position);
            break;
        case At(E::Soya):
            // Rice need not be tested: on a plate filled through this method, pork is there only
            // if rice came before it.
            accepted = has(E::PorkMeat) && !has(E::Soya);
            break;
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
