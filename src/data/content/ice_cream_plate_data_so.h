#pragma once
// The ice cream cone: a cone with one scoop of one of three flavours.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class IceCreamPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // [Cone, IC1], [Cone, IC2], [Cone, IC3].
    void GeneratePlateCombinations() override;
    // The cone once; a scoop only on a plate holding the cone and nothing else.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};
