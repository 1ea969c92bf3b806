#pragma once
// A dessert: one ingredient, the dessert itself, served once per plate.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class DessertPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Dessert].
    void GeneratePlateCombinations() override;
    // Only the dessert, once.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
