#pragma once
// Where the tutorials' pointers meet their targets: targets live on a canvas (windows, buttons) or in the
// kitchen's world (stations, through the main camera), and the spotlight, the hand and the bubble live on a
// canvas; everything meets in screen pixels (origin at the lower left).

#include <optional>

#include "platform/engine/math.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace tutorial_points {

// The target's pivot point on the screen; nothing when no canvas or camera shows it.
std::optional<engine::Vec2> PivotOnScreen(const engine::RectTransform& target);
// A kitchen world position on the screen through the main camera; with no camera, a canvas world position.
engine::Vec2 WorldOnScreen(engine::Vec2 world, const engine::Node& canvasNode);
// The screen point in the world space of the canvas that holds node (a canvas position); the point itself
// when node is on no canvas.
engine::Vec3 OnCanvas(const engine::Node& node, engine::Vec2 screen);
// Screen pixels per canvas unit of the canvas that holds node (1 when none).
float CanvasScale(const engine::Node& node);
// Moves a shown bubble into the other half of its parent from the target, `margin` units clear of it, so that the
// player sees what to tap; a bubble already there keeps its place.
void KeepBubbleOffTarget(engine::Node& bubble, const engine::RectTransform& target, float margin);

}  // namespace tutorial_points
