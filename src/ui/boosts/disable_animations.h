#pragma once
// Sits on an animated object whose clip ends with an event that hides it.

#include "platform/engine/component.h"

class DisableAnimations : public engine::Component {
public:
    // The clip's last event.
    void DisableAnimation();
};
