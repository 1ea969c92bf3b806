#pragma once
// The quesadilla, with or without sauce.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the quesadilla first, then each other ingredient once.
class QuesadillaPlateSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Quesadilla], [Quesadilla, Sauce].
    void GeneratePlateCombinations() override;
};
