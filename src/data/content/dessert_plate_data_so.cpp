// Combinations and assembly of a dessert.
#include "data/content/dessert_plate_data_so.h"

namespace {
// Limits a dessert plate to its single ingredient: one combination is registered, and assembly
// accepts the dessert at position 0 only while the plate lacks it. A refused ingredient returns
// false and leaves the plate unchanged.
constexpr int At(DessertIngredients e) {
    return static_cast<int>(e);
}
}  // namespace

const std::vector<std::string>& DessertPlateDataSO::IngredientNames() const {
    return ::IngredientNames<DessertIngredients>();
}

void DessertPlateDataSO::GeneratePlateCombinations() {
    AddPlateCombination({At(DessertIngredients::Dessert)});
}

bool DessertPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    constexpr int kDessert = At(DessertIngredients::Dessert);
    if (IndexOf(ingredient) != kDessert || Holds(plate, kDessert)) return false;
    plate.push_back(ingredient);
    return true;
}
