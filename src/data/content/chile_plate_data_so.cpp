// Combinations and assembly of the stuffed chile.
#include "data/content/chile_plate_data_so.h"

namespace {
constexpr int At(ChileIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& ChilePlateDataSO::IngredientNames() const {
    return ::IngredientNames<ChileIngredients>();
}

void ChilePlateDataSO::GeneratePlateCombinations() {
    using E = ChileIngredients;
    // Each list extends the one before by a layer, so a plate built up to any stage is a listed
    // combination.
    AddPlateCombination({At(E::Chile)});
    AddPlateCombination({At(E::Chile), At(E::Sauce)});
    AddPlateCombination({At(E::Chile), At(E::Sauce), At(E::Pomegranate)});
}

bool ChilePlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    using E = ChileIngredients;
    auto has = [&](E e) { return Holds(plate, At(e)); };
    bool accepted = false;
    switch (IndexOf(ingredient)) {
        case At(E::Chile):
            // Sauce and pomegranate cannot come before the chile, so on a plate filled through
            // this method the chile is accepted only while it is empty.
            accepted = !has(E::Chile);
            break;
        case At(E::Sauce):
            accepted = has(E::Chile) && !has(E::Sauce);
            break;
        case At(E::Pomegranate):
            // Looking for the sauce is enough, since the sauce itself was accepted only on a
            // chile.
            accepted = has(E::Sauce) && !has(E::Pomegranate);
            break;
        default:
            break;
    }
    if (accepted) plate.push_back(ingredient);
    return accepted;
}
