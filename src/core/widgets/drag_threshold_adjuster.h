#pragma once
// Scales the pointer's drag threshold to the screen's density, so that a drag needs the same finger travel on
// every phone: the threshold set for a 160 dots-per-inch screen grows with denser screens and never shrinks.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class InputDispatcher;
}

class DragThresholdAdjuster : public engine::Component {
public:
    static constexpr float kReferenceDpi = 160;

    // Pixels at the reference density; the dispatcher's own default unless set.
    int defaultValue = 10;
    // The pointer-event system on the same object when not set.
    engine::Ref<engine::InputDispatcher> es;

protected:
    // Sets the dispatcher's threshold once; a screen that reports no density keeps defaultValue.
    void Start() override;
};
