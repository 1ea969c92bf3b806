// Feedback objects that hide at the end of their clip.
#include "ui/level/animation_auto_hide.h"

#include "platform/engine/node.h"

void AnimationAutoHide::Awake() {
    OnMessage("HideObject", [this] { GetNode()->SetActive(false); });
}
