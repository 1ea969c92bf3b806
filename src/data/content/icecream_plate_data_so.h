#pragma once
// The Japanese ice cream: one scoop, alone or with the fruit that goes with its flavour.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class IcecreamPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Each ice cream alone, then chocolate with strawberry, strawberry with blueberries, vanilla with grapes.
    void GeneratePlateCombinations() override;
    // One ice cream per plate; each fruit once, and only on its own flavour.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
