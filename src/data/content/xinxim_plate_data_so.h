#pragma once
// The xinxim with any of farofa, cashews and coriander.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule, xinxim first: an order lists it last, but a served plate matches an order in any order.
class XinximPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Every subset of Farofa, Cashew, Coriander with Xinxim last, in power-set order (8).
    void GeneratePlateCombinations() override;
};
