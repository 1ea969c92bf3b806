#pragma once
// The enchiladas: meat, with or without salad.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the meat first, then each other ingredient once.
class EnchiladaPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Meat], [Meat, Salad].
    void GeneratePlateCombinations() override;
};
