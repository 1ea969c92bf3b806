#pragma once
// The pointing hand of the kitchen's idle hints: put on a target with its rest rotation, mirrored on the right
// half of the screen so that it always points inward.

#include "platform/engine/component.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class TutorialHand : public engine::Component {
public:
    // The rest rotation, degrees about the axis facing the viewer.
    float general = -45;

    // Moves the hand onto the target's pivot; nothing without a target.
    void SetTarget(const engine::RectTransform* target);

    // A hidden hand picture under parent, with this component on it.
    static TutorialHand* Create(engine::Node* parent);
};
