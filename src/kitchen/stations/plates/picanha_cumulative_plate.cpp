// The picanha stack: slots first, plates once full.
#include "kitchen/stations/plates/picanha_cumulative_plate.h"

#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/zones/zone.h"

// Takes one portion per call, unlike the base refill, and keeps quantity running between calls.
// While quantity is below the tool's limit a portion fills a slot; after that it goes to a plate.
// Taps use the base code, which lowers quantity and so makes room again.
void PicanhaCumulativePlate::InitCumulativePlate(Zone* stackZone, UpgradableSO* tool, IngredientSO* stackIngredient) {
    CumulativePlate::InitCumulativePlate(stackZone, tool, stackIngredient);
    if (cumulativePlate) cumulativePlate->InitElementLevel(cookerData);
}

bool PicanhaCumulativePlate::AddIngredient() {
    int limit = Limit();
    for (size_t i = 0; i < plateIngredients.size(); ++i) {
        // With a limit of 2, the first two calls each fill a slot and return; the third finds
        // quantity at 2 and tries the plates.
        if (!SlotFull(i) && quantity < limit) {
            SetSlot(i, true);
            ++quantity;
            return true;
        }
        if (quantity >= limit && AddIngredientToPlateFromCooker()) return true;
    }
    return false;
}

bool PicanhaCumulativePlate::AddIngredientToPlateFromCooker() {
    for (size_t i = plateIngredients.size(); i-- > 0;) {
        // No slot or counter changes, since the new portion takes the place of the one put on the
        // plate.
        if (SlotFull(i) && zone && zone->AddIngredientFromCumulativePlateToPlate(ingredient)) return true;
    }
    return false;
}
