#pragma once
// The tempura: a prawn, with or without chive.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the prawn first, then each other ingredient once.
class TempuraPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Prawn], [Prawn, Chive].
    void GeneratePlateCombinations() override;
};
