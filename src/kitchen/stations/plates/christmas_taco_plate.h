#pragma once
// The Christmas taco plate: the base layer covers the second ingredient's picture, so putting the base on hides
// that picture first, whether or not the base is then taken.

#include "kitchen/stations/plates/plate.h"

class ChristmasTacoPlate : public Plate {
public:
    bool AddIngredient(IngredientSO* ingredient) override;
};
