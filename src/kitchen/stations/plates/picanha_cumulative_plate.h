#pragma once
// The picanha's portion stack: each cooked portion fills one slot until the stack holds the tool's quantity; once
// full, a new portion goes straight onto a plate of the zone and the stack keeps its portions. The stack's own
// picture follows its tool's level.

#include "kitchen/stations/plates/cumulative_plate.h"

class PicanhaCumulativePlate : public CumulativePlate {
public:
    // Scene.
    engine::Ref<KitchenElementLevel> cumulativePlate;  // the stack's picture, at its tool's level

    // The base set-up, then the stack's picture.
    void InitCumulativePlate(Zone* stackZone, UpgradableSO* tool, IngredientSO* stackIngredient) override;
    // One portion: an empty slot while the stack is not full, else onto a plate; whether it found a place.
    bool AddIngredient() override;
    // From the top full slot down, asks the zone to put the stack's ingredient on a plate; no slot is emptied.
    bool AddIngredientToPlateFromCooker();
};
