// The rice cookers open by level.
#include "kitchen/stations/zones/rice_cooker_zone.h"

#include "data/content/upgradable_so.h"
#include "kitchen/stations/station_context.h"
#include "platform/engine/node.h"

// Hides the cooker group without a tool or before its unlock level: for unlock level 5, index 3
// hides it and index 4 goes on to ShowCookers.
void RiceCookerZone::InitCookerZone(Zone* zone, UpgradableSO* tool, PlateDataSO* dish) {
    if (!tool || StationContext::CurrentLevelIndex() + 1 < tool->unlockLevel) {
        GetNode()->SetActive(false);
        return;
    }
    ShowCookers(zone, tool, dish);
}
