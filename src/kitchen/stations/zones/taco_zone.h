#pragma once
// The taco zone: every stack holds the taco's meat, and cooked meat refills the first stack.

#include "kitchen/stations/zones/cumulative_plate_zone.h"

class TacoZone : public CumulativePlateZone {
public:
    // Every stack: the definition's first tool and the dish's first ingredient.
    void InitCumulativePlateZone(ZoneDataSO* zoneData) override;
    // The dish's first ingredient refills the first stack; the rest onto the plates.
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
};
