#pragma once
// The sashimi: any mix of three fish, with any of soy sauce, wasabi and ginger.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class SashimiPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Every non-empty subset of the six ingredients that holds a fish, in power-set order (56).
    void GeneratePlateCombinations() override;
    // Each fish once, at any time; each condiment once, once the plate holds a fish.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
