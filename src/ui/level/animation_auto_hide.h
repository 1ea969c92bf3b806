#pragma once
// Hides its node when its clip calls HideObject: the check marks and combo texts over served customers show for
// the length of their clip and go back to their pool by themselves.

#include "platform/engine/component.h"

class AnimationAutoHide : public engine::Component {
protected:
    // Answers the clip's event.
    void Awake() override;
};
