#pragma once
// The pozole zone: every stack holds the pozole's second ingredient, and delivering it refills the first stack.

#include "kitchen/stations/zones/cumulative_plate_zone.h"

class PozoleZone : public CumulativePlateZone {
public:
    // The base zone's set-up, then the stacks.
    void InitZone(ZoneDataSO* zoneData) override;

    // Every stack: the definition's second tool and the dish's second ingredient.
    void InitCumulativePlateZone(ZoneDataSO* zoneData) override;
    // The dish's second ingredient refills the first stack; the rest onto the plates.
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
};
