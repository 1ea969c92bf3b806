#pragma once
// The picanha: the meat, with or without vegetables.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class PicanhaPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Meat], [Meat, Vegetables].
    void GeneratePlateCombinations() override;
    // The meat once; the vegetables only on a plate holding the meat and nothing else.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
