#pragma once
// The chicken plate: chicken on its dish, with potatoes, mustard or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class HotdogPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Dish, Chicken], [Dish, Chicken, Potatoes], [Dish, Chicken, Mustard], [Dish, Chicken, Potatoes, Mustard].
    void GeneratePlateCombinations() override;
    // Built as a burger: the dish on an empty plate, then the chicken, then potatoes and mustard, each once.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
