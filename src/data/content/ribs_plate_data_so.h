#pragma once
// The ribs with any of rice, chips and sauce.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the ribs first, then each other ingredient once.
class RibsPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // The ribs with every subset of Rice, Chips, Sauce, in power-set order (8).
    void GeneratePlateCombinations() override;
};
