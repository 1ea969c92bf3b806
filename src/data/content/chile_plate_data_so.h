#pragma once
// The stuffed chile: the chile, then its sauce, then pomegranate on the sauce.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class ChilePlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Chile], [Chile, Sauce], [Chile, Sauce, Pomegranate].
    void GeneratePlateCombinations() override;
    // Each layer once and only on the one before: chile, sauce, pomegranate.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
