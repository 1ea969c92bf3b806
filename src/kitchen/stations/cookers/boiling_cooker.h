#pragma once
// A cooker that boils: it starts with the boiling sound instead of frying.

#include "kitchen/stations/cookers/cooker.h"

class BoilingCooker : public Cooker {
public:
    void PlayFryingSfx() override;
};
