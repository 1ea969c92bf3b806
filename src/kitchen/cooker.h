#pragma once
// A cooker of a kitchen zone. For now only what the level listens to: a product burnt on it, and a burnt product
// thrown away from it. The stations complete it.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class Cooker : public engine::Component {
public:
    // A product burnt on this cooker.
    static engine::StaticEvent<Cooker*> OnBurnCooker;
    // A burnt product was thrown away; the cooker's world position.
    static engine::StaticEvent<engine::Vec2> OnGarbageCooker;
};
