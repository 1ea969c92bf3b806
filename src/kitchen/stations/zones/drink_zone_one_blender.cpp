// The one-blender drink zone.
#include "kitchen/stations/zones/drink_zone_one_blender.h"

#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/kitchen_element.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"

// Keeps one blender supplied: set-up and each sale of this zone's plate type both end in
// RefillDrinks, which clicks the dish's first ingredient into the first cooker zone. The sale
// subscription is held from OnEnable to OnDisable.
void DrinkZoneOneBlender::InitZone(ZoneDataSO* zoneData) {
    Zone::InitZone(zoneData);
    RefillDrinks();
}

void DrinkZoneOneBlender::RefillDrinks() {
    // plateData is null in a locked zone, so the blender is not started there.
    if (!plateData || plateData->ingredients.empty() || cookerZones.empty() || !cookerZones.front()) return;
    cookerZones.front()->ClickIngredient(plateData->ingredients.front());
}

void DrinkZoneOneBlender::OnEnable() {
    plateSold = GameManager::OnPlateSell.Add([this](Plate* sold) {
        // The event is shared, so sales of other plate types are filtered out here.
        if (sold && sold->plateData && plateData && sold->plateData->plateType == plateData->plateType) RefillDrinks();
    });
}

void DrinkZoneOneBlender::OnDisable() {
    // The callback captures this, so the subscription must end before the zone goes away.
    plateSold.Reset();
}

void DrinkZoneOneBlender::OnPointerClick(engine::PointerEventData& data) {
    // A press on a station was that station's own tap already.
    for (engine::Node* n = data.pressTarget.Get(); n && n != GetNode(); n = n->Parent()) {
        if (n->GetComponent<KitchenElement>()) return;
    }
    auto shown = ShownPlates();
    if (!shown.empty()) shown.front()->OnPointerDown(data);
}
