#pragma once
// Base of every tappable station of a kitchen (cookers, plates, drinks, portion stacks and buttons): the block flag
// that lessons and the level use to freeze stations, the class-level event the in-kitchen hint listens to, and the
// tap. Stations are world objects: a tap arrives as a pointer press on the station's HitArea2D, seen through the
// main camera by the input dispatcher.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/pointer_handlers.h"

class UpgradableSO;
enum class RestaurantStepType;

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class KitchenElement : public engine::Component, public engine::IPointerDownHandler {
public:
    // Raised by KitchenElementClicked, and only while someone listens.
    static engine::StaticEvent<> OnKitchenElementClicked;

    // Set: the element ignores taps (each kind checks it, except the portion stack).
    bool blockElement = false;
    // The element's rectangle on the kitchen's overlay canvas (what lessons highlight); set by the scene.
    engine::Ref<engine::RectTransform> interfaceRect;

    bool BlockElement() const { return blockElement; }
    void SetBlockElement(bool block) { blockElement = block; }

    void KitchenElementClicked();

    // A lesson asks for the station of an upgradable at a step: the kinds clear the block and give their rectangle
    // when they stand for it, else null. The base has no rule and logs an error.
    virtual engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step);
    // The tap; the base only raises the clicked event.
    void OnPointerDown(engine::PointerEventData& data) override;

    // The rectangle's node, else the element's own: where a hint points.
    engine::Node* InterfaceNode() const;
    // The element is shown (active in the hierarchy).
    bool IsShown() const;
};
