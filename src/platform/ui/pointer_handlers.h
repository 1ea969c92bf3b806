#pragma once
// What a pointer event says, and the interfaces a component implements to receive one. The input
// dispatcher gives each event to the first enabled component implementing its interface on the hit
// node or its nearest ancestor that has one. Positions are screen pixels, origin at the lower left.

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {

class Node;

struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    // Movement since the previous event of this press.
    Vec2 delta;
    bool dragging = false;
    // What the press landed on (the hit node, before looking for a handler).
    Ref<Node> pressTarget;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // The pointer went down on this element.
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The pointer that went down on this element was released, wherever it is now.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Pressed and released on this element without a drag in between.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    // The pressed pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Each move of the pointer while dragging.
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    // The dragging pointer was released.
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
