#pragma once
// The sushi board: up to three rows, each a roll of rice topped with one fish.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Keeps the base rule (the first row's rice first); the sushi plates place rolls and toppings row by row
// themselves without asking it.
class SushiPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Each row absent or its rice followed by one of its fish, row 1 varying slowest and row 3 fastest, each
    // as absent, Tuna, Lemonfish, Salmon; the empty board skipped (63, from [Sushi_3, Tuna_3]).
    void GeneratePlateCombinations() override;
};
