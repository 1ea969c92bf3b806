#pragma once
// The wok noodles: noodles with soy sauce, prawns, or both.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule: the noodles first, then each other ingredient once.
class AsianRicePlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Noodles], [Noodles, SoySauce], [Noodles, Prawns], [Noodles, SoySauce, Prawns].
    void GeneratePlateCombinations() override;
};
