#pragma once
// The tacos: meat with vegetables, sauce, or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the meat first, then each other ingredient once.
class TacoPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Meat], [Meat, Vegetables], [Meat, Sauce], [Meat, Vegetables, Sauce].
    void GeneratePlateCombinations() override;
};
