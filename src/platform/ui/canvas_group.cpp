// Group opacity and interaction down the tree.
#include "platform/ui/canvas_group.h"

#include <cmath>

#include "platform/engine/node.h"

namespace engine {

// Combines the canvas groups met on the way from a node up to the top of the tree: alphas are
// multiplied, so 0.5 inside 0.5 gives 0.25, while a single enabled group that is not interactable
// settles the answer for interaction.
void CanvasGroup::SetAlpha(float value) {
    // NaN is caught before the clamp because it compares false with every bound.
    alpha = std::isnan(value) ? 0.0f : Clamp01(value);
}

float CanvasGroup::EffectiveAlpha(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (g && g->Enabled()) a *= g->alpha;
        }
    }
    return a;
}

bool CanvasGroup::AllowsInteraction(const Node* node) {
    for (const Node* n = node; n; n = n->Parent()) {
        for (auto& c : n->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (g && g->Enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
