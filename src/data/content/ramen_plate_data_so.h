#pragma once
// The ramen bowl: the broth with any of meat, egg and chive.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the broth first, then each other ingredient once.
class RamenPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // The broth with every subset of Meat, Egg, Chive, in power-set order (8).
    void GeneratePlateCombinations() override;
};
