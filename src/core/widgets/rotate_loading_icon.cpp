// The loading spinner.
#include "core/widgets/rotate_loading_icon.h"

#include "platform/engine/node.h"
#include "platform/engine/tweens.h"

// Starts one endless tween that turns the node through a full circle per loop.
void RotateLoadingIcon::Start() {
    engine::Node* node = GetNode();
    // A whole turn ends where it began, so the restart of each loop does not show.
    float turn = clockwise ? -360.0f : 360.0f;
    spin = engine::Tweens::Rotate(node, node->LocalRotation() + turn, rotationDuration)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart)
               .SetUpdate(true);
}
