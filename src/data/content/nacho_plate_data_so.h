#pragma once
// The nachos: one colour of nachos per order.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Keeps the base rule, by which only the yellow order could be built: the nachos stations give each of their plates
// one fixed colour instead of asking it.
class NachoPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Yellow], [Green], [Red].
    void GeneratePlateCombinations() override;
};
