#pragma once
// The moqueca: the stew with prawns, lime, or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the stew first, then each other ingredient once.
class MoquecaPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Moqueca], [Moqueca, Prawn], [Moqueca, Lime], [Moqueca, Prawn, Lime].
    void GeneratePlateCombinations() override;
};
