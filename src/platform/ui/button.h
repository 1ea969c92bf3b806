#pragma once
// A tappable control: a click through the input dispatcher raises onClick, unless the button, or a
// canvas group above it, is not interactable (the click is then swallowed, not passed on).

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
public:
    Event<> onClick;
    bool interactable = true;
    // The graphic that shows the button's look (greyed materials go on it); the node's own by default.
    Ref<Graphic> targetGraphic;

    // Its own flag, every canvas group above, and active and enabled.
    bool IsInteractable() const;
    void OnPointerClick(PointerEventData& data) override;

protected:
    // Takes the node's own graphic as the target when none was set.
    void Awake() override;
};

}  // namespace engine
