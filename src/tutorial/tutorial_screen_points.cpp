// Screen points of the tutorials' targets.
#include "tutorial/tutorial_screen_points.h"

#include <algorithm>
#include <optional>

#include "platform/engine/node.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace tutorial_points {

// Turns target positions into screen pixels and back into canvas space, so that pointers and
// targets in different spaces can be brought together. The first two functions go towards the
// screen; the next two serve the way back. KeepBubbleOffTarget makes the round trip itself, from
// the target's screen rectangle through the canvas into the local space of the bubble's parent,
// and changes only the bubble's height. Nothing is kept between calls.
std::optional<engine::Vec2> PivotOnScreen(const engine::RectTransform& target) {
    std::optional<engine::Rect> rect = target.ScreenRect();
    if (!rect) return std::nullopt;
    engine::Vec2 pivot = target.Pivot();
    return engine::Vec2{rect->x + pivot.x * rect->width, rect->y + pivot.y * rect->height};
}

engine::Vec2 WorldOnScreen(engine::Vec2 world, const engine::Node& canvasNode) {
    if (engine::Camera* camera = engine::Camera::Main()) return camera->WorldToScreenPoint({world.x, world.y, 0}).XY();
    if (auto* canvas = canvasNode.GetComponentInParent<engine::Canvas>()) {
        return canvas->WorldToScreenPoint({world.x, world.y, 0});
    }
    return world;
}

engine::Vec3 OnCanvas(const engine::Node& node, engine::Vec2 screen) {
    if (auto* canvas = node.GetComponentInParent<engine::Canvas>()) return canvas->ScreenToWorldPoint(screen);
    return {screen.x, screen.y, 0};
}

float CanvasScale(const engine::Node& node) {
    auto* canvas = node.GetComponentInParent<engine::Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void KeepBubbleOffTarget(engine::Node& bubble, const engine::RectTransform& target, float margin) {
    engine::Node* parent = bubble.Parent();
    if (!bubble.ActiveSelf() || !parent) return;
    auto* box = bubble.GetComponent<engine::RectTransform>();
    auto* area = parent->GetComponent<engine::RectTransform>();
    auto* canvas = bubble.GetComponentInParent<engine::Canvas>();
    std::optional<engine::Rect> onScreen = target.ScreenRect();
    if (!box || !area || !canvas || !onScreen) return;
    // Both edges are taken into the parent's local space, where LocalPosition and LocalRect are
    // measured.
    float low = parent->InverseTransformPoint(canvas->ScreenToWorldPoint({onScreen->x, onScreen->y})).y;
    float high =
        parent->InverseTransformPoint(canvas->ScreenToWorldPoint({onScreen->x, onScreen->y + onScreen->height})).y;
    engine::Rect space = area->LocalRect();
    float middle = space.Center().y;
    float half = box->Height() / 2;
    engine::Vec3 at = bubble.LocalPosition();
    if ((low + high) / 2 < middle) {
        // With the parent from -500 to 500, the target's top at 50, margin 20 and half 100, the
        // bubble rises to at least 170.
        at.y = std::max(at.y, std::max(middle, high) + margin + half);
        // This limit comes last, so staying inside the parent wins over the margin.
        at.y = std::min(at.y, space.y + space.height - half);
    } else {
        at.y = std::min(at.y, std::min(middle, low) - margin - half);
        at.y = std::max(at.y, space.y + half);
    }
    bubble.SetLocalPosition(at);
}

}  // namespace tutorial_points
