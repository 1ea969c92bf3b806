#pragma once
// The Mexican cake: the cake, then cream, then a strawberry on the cream.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the cake first, then each other ingredient once.
class MexicanCakePlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Cake], [Cake, Cream], [Cake, Cream, Strawberry].
    void GeneratePlateCombinations() override;
};
