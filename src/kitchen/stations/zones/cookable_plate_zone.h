#pragma once
// A zone whose plates are cooked whole in the ovens of its first cooker zone: every plate knows the zone, and oven
// i shows plate i of cookablePlateCookers.

#include <vector>

#include "kitchen/stations/zones/zone.h"

class CookablePlate;

class CookablePlateZone : public Zone {
public:
    // Scene: entry i is the plate shown inside oven i of the first cooker zone.
    std::vector<engine::Ref<CookablePlate>> cookablePlateCookers;

    void InitZone(ZoneDataSO* zoneData) override;
    // The first cooker zone's first free oven takes a copy of the plate and starts; false when every oven is busy.
    virtual bool CookPlate(CookablePlate* plate);
};
