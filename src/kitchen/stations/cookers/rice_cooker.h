#pragma once
// A rice cooker: silent while it starts, and the food-to-dish sound when the rice is done.

#include "kitchen/stations/cookers/cooker.h"

class RiceCooker : public Cooker {
public:
    void PlayFryingSfx() override {}
    void PlayCookedSfx() override;
};
