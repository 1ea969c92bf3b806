#pragma once
// A drink: one ingredient, the drink itself, served once per plate.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class DrinkPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Drink].
    void GeneratePlateCombinations() override;
    // Only the drink, once.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
    // A drink zone refills its glasses with the plate tool's time, so that table must cover every level.
    void Check(ContentChecker& checker) const override;
};
