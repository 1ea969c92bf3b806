#pragma once
// One ordered plate: a dish kind with one exact set of ingredients and its price, fixed when the line
// is made so that upgrades bought later do not change a running level's orders. Lines are shared:
// the same object may stand in many customers' orders.

#include <string>
#include <vector>

#include "data/content/plate_type.h"

class IngredientSO;
class PlateDataSO;

class CustomerPlate {
public:
    // Stores the line and prices it (SetPlatePrice).
    CustomerPlate(::PlateType plateType, std::vector<IngredientSO*> plateIngredients);

    ::PlateType PlateType() const { return plateType; }
    const std::vector<IngredientSO*>& PlateIngredients() const { return plateIngredients; }
    int PlatePrice() const { return platePrice; }
    int BasePlatePrice() const { return basePlatePrice; }

    // Sums each ingredient's tip at its current level, and at level 0 for the base price.
    void SetPlatePrice();
    // Whether the assembled plate satisfies this line: same dish, same number of ingredients, every
    // ordered ingredient on it, in any order. Any plate with the kitchen plate's dish and contents fields.
    template <class AssembledPlate>
    bool ComparePlate(const AssembledPlate& plate) const {
        return CompareDish(plate.plateData, plate.plateElements);
    }
    bool CompareDish(const PlateDataSO* dish, const std::vector<IngredientSO*>& elements) const;
    // "PlateType: Egg Ingredients: Egg (IngredientSO), ...,  price: 12" (diagnostics).
    std::string ToString() const;

private:
    ::PlateType plateType;
    std::vector<IngredientSO*> plateIngredients;
    int platePrice = 0;
    int basePlatePrice = 0;
};
