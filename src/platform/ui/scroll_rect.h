#pragma once
// A scroll view: dragging moves its content inside the viewport, never past the content's edges
// (content smaller than the viewport rests at its pivot's side). Released with inertia on, the
// content glides on and slows down; with inertia off it stops at once, and switching inertia off
// stops a glide. Movement runs on real time. onValueChanged reports the normalized position each
// frame the content moved, whoever moved it (a drag, the glide, or code setting its position).
// The content is a child of the viewport, unscaled.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // The visible window; the scroll view's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units per second.
    Vec2 velocity;
    Event<Vec2> onValueChanged;

    // 0 at the left and bottom, 1 at the right and top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 normalized);
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    // Glides, and reports a moved content.
    void LateUpdate() override;
    // Forgets a drag and the last reported position.
    void OnEnable() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    RectTransform* View() const;
    Bounds Measure() const;
    // Moves the content to anchored position `to`, held within the edges; returns the correction made.
    Vec2 MoveContent(Vec2 to);
    Vec2 PointerInCanvas(Vec2 screen) const;

    bool dragging = false;
    Vec2 dragStartContent;
    Vec2 dragStartPointer;
    Vec2 previousPosition;
    bool hasPrevious = false;
};

}  // namespace engine
