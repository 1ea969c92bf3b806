// Button clicks.
#include "platform/ui/button.h"

#include "platform/engine/node.h"
#include "platform/ui/canvas_group.h"

namespace engine {

// Raises onClick for a click only if the button's flag, its active state and the canvas groups
// above it allow that at that moment; Awake fills in a missing target graphic.
void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetNode());
}

void Button::OnPointerClick(PointerEventData& /*data*/) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
