#pragma once
// The enchiladas: meat, with or without salad.

#include "kitchen/dish_ingredients.h"
#include "kitchen/plate_data_so.h"

// Assembled by the base rule: the meat first, then each other ingredient once.
class EnchiladaPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Meat], [Meat, Salad].
    void GeneratePlateCombinations() override;
};
