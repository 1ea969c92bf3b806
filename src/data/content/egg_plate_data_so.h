#pragma once
// The egg dish: two branches, Egg-Cheese-Bacon and Egg-Bread-Avocado.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class EggPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Egg], [Egg, Cheese], [Egg, Bread], [Egg, Cheese, Bacon], [Egg, Bread, Avocado].
    void GeneratePlateCombinations() override;
    // Cheese and Bread each open a branch on the egg; Bacon follows Cheese, Avocado follows Bread.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
