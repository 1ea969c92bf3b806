#pragma once
// The basket: broccoli or potato, tomato or avocado, with lemon, onion or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class ChickenPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // The twelve baskets of three or four sides, broccoli before potato and tomato before avocado.
    void GeneratePlateCombinations() override;
    // Any side in any order, once each; broccoli and potato exclude each other, as do tomato and avocado.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
