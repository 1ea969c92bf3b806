// The tappable station base.
#include "kitchen/stations/kitchen_element.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

// Turns a tap into one static event shared by all stations, which carries no sender, and gives the
// fallbacks a station kind inherits.
engine::StaticEvent<> KitchenElement::OnKitchenElementClicked;

void KitchenElement::KitchenElementClicked() {
    if (OnKitchenElementClicked.HasListeners()) OnKitchenElementClicked.Raise();
}

engine::RectTransform* KitchenElement::UnblockKitchenElement(const UpgradableSO* /*upgradable*/,
                                                             RestaurantStepType /*step*/) {
    Log::Error("KitchenElement '" + NodeName() + "': UnblockKitchenElement is not implemented for this station");
    return nullptr;
}

// The base doesn't test blockElement, so an override that must respect the block has to return
// before it raises the event.
void KitchenElement::OnPointerDown(engine::PointerEventData& /*data*/) {
    KitchenElementClicked();
}

engine::Node* KitchenElement::InterfaceNode() const {
    if (interfaceRect) return interfaceRect->GetNode();
    return GetNode();
}

// An element without a node counts as hidden.
bool KitchenElement::IsShown() const {
    return GetNode() && GetNode()->ActiveInHierarchy();
}
