#pragma once
// The burger: meat in a bun, with cheese, salad or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class BurgerPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Buns, Meat], [Buns, Meat, Cheese], [Buns, Meat, Salad], [Buns, Meat, Cheese, Salad].
    void GeneratePlateCombinations() override;
    // Built from the bottom: the bun on an empty plate, then the meat, then cheese and salad, each once.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
