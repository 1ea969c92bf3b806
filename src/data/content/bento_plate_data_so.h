#pragma once
// The bento box: rice with any of meat, omelette and broccoli.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the rice first, then each other ingredient once.
class BentoPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Rice with every subset of Meat, Omelette, Broccoli, in power-set order (8).
    void GeneratePlateCombinations() override;
};
