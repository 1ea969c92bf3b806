#pragma once
// The ice-cream freezer: an oven that starts like one and rings like any cooker when the ice cream is done.

#include "kitchen/stations/cookers/oven_cooker.h"

class IcecreamFreezer : public OvenCooker {
public:
    void PlayCookedSfx() override { Cooker::PlayCookedSfx(); }
};
