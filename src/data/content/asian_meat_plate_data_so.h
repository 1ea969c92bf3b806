#pragma once
// The Asian fish dish: fish with its sauce, its vegetables, or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the fish first, then each other ingredient once.
class AsianMeatPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Fish], [Fish, FishSauce], [Fish, Vegetables], [Fish, FishSauce, Vegetables].
    void GeneratePlateCombinations() override;
};
