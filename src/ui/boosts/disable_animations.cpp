// Hides the object at the end of its clip.
#include "ui/boosts/disable_animations.h"

#include "platform/engine/node.h"

void DisableAnimations::DisableAnimation() {
    GetNode()->SetActive(false);
}
