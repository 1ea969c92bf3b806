#pragma once
// The rice cookers: the group opens with the level its tool unlocks at, not with the tool's upgrade level.

#include "kitchen/stations/zones/cooker_zone.h"

class RiceCookerZone : public CookerZone {
public:
    // Hidden on the levels before the tool's unlock level; otherwise as every cooker group.
    void InitCookerZone(Zone* zone, UpgradableSO* tool, PlateDataSO* dish) override;
};
