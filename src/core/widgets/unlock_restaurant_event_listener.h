#pragma once
// Relays the cue of a restaurant picture's unlock animation, the moment the picture takes its colours, to the
// window that plays it.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class UnlockRestaurantEventListener : public engine::Component {
public:
    engine::Event<> OnSetImageColor;

    // Called by the unlock animation at its cue.
    void SetImageColor() { OnSetImageColor.Raise(); }

protected:
    // Answers the animation's "SetImageColor".
    void Awake() override;
};
