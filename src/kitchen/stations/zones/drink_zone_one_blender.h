#pragma once
// A drink zone with ordinary plates and one blender: the blender makes the drink and hands it to the plates, and
// every sale of this zone's drink starts the blender again (when it is idle). A tap on the zone's area outside the
// stations goes to its first shown plate.

#include "kitchen/stations/zones/zone.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handlers.h"

class DrinkZoneOneBlender : public Zone, public engine::IPointerClickHandler {
public:
    // The base set-up, then the blender starts.
    void InitZone(ZoneDataSO* zoneData) override;
    // The first cooker zone's blender takes the dish's first ingredient when it is idle.
    void RefillDrinks();
    void OnPointerClick(engine::PointerEventData& data) override;

protected:
    // Listens to the level's sales while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription plateSold;
};
