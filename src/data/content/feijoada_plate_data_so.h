#pragma once
// The feijoada: the stew with any of pineapple, okra and rice.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule, stew first: an order lists it last, but a served plate matches an order in any order.
class FeijoadaPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Every subset of Pineapple, Quiabo, Rice with Feijoada last, in power-set order (8).
    void GeneratePlateCombinations() override;
};
