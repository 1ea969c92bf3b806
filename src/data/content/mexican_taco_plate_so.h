#pragma once
// The Mexican taco: meat in a taco, with or without onion.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class MexicanTacoPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Meat, Taco], [Meat, Taco, Onion].
    void GeneratePlateCombinations() override;
    // The taco once at any time, the meat in it once, the onion on the meat once. Orders list the meat
    // first; a served plate matches an order in any order.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
