// Zones of plates cooked in ovens.
#include "kitchen/stations/zones/cookable_plate_zone.h"

#include "kitchen/stations/plates/cookable_plate.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/cookers/plate_cooker.h"

// Links plates, zone and ovens at set-up, then sends a plate to a free oven on request. Plates get
// a pointer back to this zone, and ovens are paired by index with the plates shown inside them.
void CookablePlateZone::InitZone(ZoneDataSO* zoneData) {
    Zone::InitZone(zoneData);
    for (auto& plate : plates) {
        if (auto* cookable = dynamic_cast<CookablePlate*>(plate.Get())) cookable->zone = this;
    }
    if (cookerZones.empty() || !cookerZones.front()) return;
    const auto& ovens = cookerZones.front()->cookers;
    for (size_t i = 0; i < ovens.size(); ++i) {
        auto* oven = dynamic_cast<PlateCooker*>(ovens[i].Get());
        CookablePlate* inside = i < cookablePlateCookers.size() ? cookablePlateCookers[i].Get() : nullptr;
        // Unpaired entries are skipped: with three ovens and two inside plates, the third oven
        // gets none.
        if (!oven || !inside) continue;
        oven->SetCookablePlate(inside);
        inside->InitPlate(plateData);
    }
}

bool CookablePlateZone::CookPlate(CookablePlate* plate) {
    if (cookerZones.empty() || !cookerZones.front()) return false;
    auto* oven = dynamic_cast<PlateCooker*>(cookerZones.front()->GetFreeCooker());
    // Covers both no free cooker and a free one that is not a PlateCooker; no further cooker is
    // tried.
    if (!oven) return false;
    oven->AddPlate(plate);
    return true;
}
