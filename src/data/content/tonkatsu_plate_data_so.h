#pragma once
// The tonkatsu: rice with any of pork, soy sauce on the pork, and wakame.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class TonkatsuPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Rice with every subset of PorkMeat, Soya, Wakame that has no Soya without PorkMeat, in power-set order (6).
    void GeneratePlateCombinations() override;
    // The rice once; pork and wakame on the rice, once each; the soy sauce on the pork, once.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
