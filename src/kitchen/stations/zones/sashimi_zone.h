#pragma once
// The sashimi zone: one stack per ingredient, each with its own tool, refilled when its ingredient is delivered.

#include "kitchen/stations/zones/cumulative_plate_zone.h"

class SashimiZone : public CumulativePlateZone {
public:
    // Stack i: the definition's tool i and the dish's ingredient i.
    void InitCumulativePlateZone(ZoneDataSO* zoneData) override;
    // An ingredient with a stack of its position refills that stack; the rest onto the plates.
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
};
