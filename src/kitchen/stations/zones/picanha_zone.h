#pragma once
// The picanha zone: its stacks are the picanha's, filled one cooked portion at a time.

#include "kitchen/stations/zones/cumulative_plate_zone.h"

class PicanhaZone : public CumulativePlateZone {
public:
    // Stack i: the definition's second tool and the dish's ingredient i.
    void InitCumulativePlateZone(ZoneDataSO* zoneData) override;
    // The dish's first ingredient goes to the first stack, which answers; the rest onto the plates.
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
};
