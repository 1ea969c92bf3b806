#pragma once
// Opacity and input switches for a whole subtree (windows fading in and out, blocked panels).
// Alphas multiply down the tree; a group that is not interactable disables every button below it;
// a group that does not block raycasts lets taps through its subtree to whatever lies behind.
// A disabled group has no effect.

#include "platform/engine/component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    // Kept within 0..1.
    void SetAlpha(float value);

    // The product of the alphas of the enabled groups on node and its ancestors.
    static float EffectiveAlpha(const Node* node);
    // False when an enabled group on node or an ancestor is not interactable.
    static bool AllowsInteraction(const Node* node);

private:
    float alpha = 1;
};

}  // namespace engine
