#pragma once
// The acaraje with any of lime and potato.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule, acaraje first: an order lists it last, but a served plate matches an order in any order.
class AcarajePlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Every subset of Lime, Potato with Acaraje last, in power-set order (4).
    void GeneratePlateCombinations() override;
};
