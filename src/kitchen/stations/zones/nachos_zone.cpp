// The nachos zone's turn between its plates.
#include "kitchen/stations/zones/nachos_zone.h"

#include "data/content/tool_so.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/plates/nachos_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"
#include "platform/engine/node.h"

// Sets up one cooker zone, one button and the nachos plates, then hands out cooked batches in
// turn. macaronType holds the plate whose turn it is: AddIngredientToPlate moves it past full
// plates, offers the batch to the plate it lands on and moves it on once more. Setting up an
// unlocked zone puts the turn back to plate 0.
void NachosZone::InitZone(ZoneDataSO* zoneData) {
    if (!IsZoneUnlock(zoneData)) {
        plateData = nullptr;
        GetNode()->SetActive(false);
        return;
    }
    // IsZoneUnlock has already turned away a null definition or dish, so both are used unchecked
    // from here.
    plateData = zoneData->plate;
    CookerZone* firstCookers = cookerZones.empty() ? nullptr : cookerZones.front().Get();
    ToolSO* firstTool = zoneData->tools.empty() ? nullptr : zoneData->tools.front();
    if (firstCookers) firstCookers->InitCookerZone(this, firstTool, plateData);
    IngredientSO* first = plateData->ingredients.empty() ? nullptr : plateData->ingredients.front();
    if (!cookerButtons.empty() && cookerButtons.front()) cookerButtons.front()->InitButton(firstCookers, first);
    for (size_t i = 0; i < plates.size(); ++i) {
        if (auto* plate = dynamic_cast<NachosPlate*>(plates[i].Get())) plate->InitPlate(plateData, static_cast<int>(i));
    }
    macaronType = 0;
}

bool NachosZone::AddIngredientToPlate(IngredientSO* ingredient) {
    for (size_t n = 0; n < plates.size(); ++n) {
        NachosPlate* plate = PlateAt(macaronType);
        // The turn stops moving at the first plate with room: with the turn at 1 and only plate 1
        // full, it goes to 2, plate 2 gets the batch and the turn ends at 0.
        if (plate && plate->CurrentQuantity() >= NachosPlate::kMaxPortions) IncreaseMacaronType();
    }
    if (NachosPlate* plate = PlateAt(macaronType)) plate->AddIngredient(ingredient);
    IncreaseMacaronType();
    return false;
}

void NachosZone::IncreaseMacaronType() {
    macaronType = (macaronType + 1) % kPlates;
}

NachosPlate* NachosZone::PlateAt(int index) const {
    if (index < 0 || index >= static_cast<int>(plates.size())) return nullptr;
    return dynamic_cast<NachosPlate*>(plates[index].Get());
}
