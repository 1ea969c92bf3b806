// Scroll view dragging, edges, glide and change reports.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"

namespace engine {

namespace {
// Moves the content by drag or glide, holds it at the view's edges and reports its movement.
// OnBeginDrag stores the starting points, OnDrag places the content relative to them, and
// LateUpdate meanwhile measures the velocity that it spends as a glide after release. Drag and
// glide both go through MoveContent for the edges. Changes are found by comparing positions
// between frames, so moves made by other code are reported too.
constexpr float kEdgeTolerance = 0.001f;

// How far content [min, min + size] must move to stay over the view [viewMin, viewMin + viewSize].
float EdgeCorrection(float min, float size, float viewMin, float viewSize, float pivot) {
    float max = min + size;
    // Smaller content is widened around its pivot to the view's size, leaving one resting place.
    // In a view from 0 to 100, content from 20 to 60 with pivot 1 counts as -40 to 60, so it moves
    // by 40 and rests at 60 to 100.
    if (size < viewSize) {
        float extra = viewSize - size;
        min -= extra * pivot;
        max += extra * (1 - pivot);
    }
    if (min - viewMin > kEdgeTolerance) return viewMin - min;
    if (viewMin + viewSize - max > kEdgeTolerance) return viewMin + viewSize - max;
    return 0;
}

float Normalized(float contentMin, float contentSize, float viewMin, float viewSize) {
    // Content that fits has no travel to divide by, so the result is just one end or the other.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Brings the content's corners into the view's space so the two can be compared. Callers make sure
// that content and View() are set.
ScrollRect::Bounds ScrollRect::Measure() const {
    RectTransform* view = View();
    Bounds b{view->LocalRect(), {}};
    auto corners = content->WorldCorners();
    Vec2 lo = view->GetNode()->InverseTransformPoint(corners[0]).XY();
    Vec2 hi = lo;
    for (const Vec3& c : corners) {
        Vec2 p = view->GetNode()->InverseTransformPoint(c).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    b.content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return b;
}

Vec2 ScrollRect::MoveContent(Vec2 to) {
    Vec2 from = content->AnchoredPosition();
    if (!horizontal) to.x = from.x;
    if (!vertical) to.y = from.y;
    // The content is placed first because Measure reads its actual corners; the correction is then
    // added to the same target.
    content->SetAnchoredPosition(to);
    if (!View()) return {0, 0};
    Bounds b = Measure();
    Vec2 pivot = content->Pivot();
    Vec2 correction{horizontal ? EdgeCorrection(b.content.x, b.content.width, b.view.x, b.view.width, pivot.x) : 0.0f,
                    vertical ? EdgeCorrection(b.content.y, b.content.height, b.view.y, b.view.height, pivot.y) : 0.0f};
    if (correction.x != 0 || correction.y != 0) content->SetAnchoredPosition(to + correction);
    return correction;
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content || !View()) return {0, 0};
    Bounds b = Measure();
    return {Normalized(b.content.x, b.content.width, b.view.x, b.view.width),
            Normalized(b.content.y, b.content.height, b.view.y, b.view.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 normalized) {
    if (!content || !View()) return;
    Bounds b = Measure();
    // Inverts Normalized: for content 300 wide at 0 in a view 100 wide at 0, a value of 0.25
    // shifts by -50. The velocity is left alone, so a running glide goes on from the new place.
    Vec2 shift;
    if (b.content.width > b.view.width)
        shift.x = b.view.x - Clamp01(normalized.x) * (b.content.width - b.view.width) - b.content.x;
    if (b.content.height > b.view.height)
        shift.y = b.view.y - Clamp01(normalized.y) * (b.content.height - b.view.height) - b.content.y;
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

Vec2 ScrollRect::PointerInCanvas(Vec2 screen) const {
    auto* canvas = GetNode()->GetComponentInParent<Canvas>();
    // The parent's space does not move with the content, so pointer distances measured in it stay
    // true during a drag.
    Node* space = content->GetNode()->Parent();
    if (!canvas || !space) return screen;
    return space->InverseTransformPoint(canvas->ScreenToWorldPoint(screen)).XY();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragging = true;
    velocity = {0, 0};
    dragStartContent = content->AnchoredPosition();
    dragStartPointer = PointerInCanvas(data.position);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging || !content) return;
    // Uses the whole distance from the start instead of summing steps, so a pull beyond an edge
    // has to be undone by the pointer before the content moves back.
    MoveContent(dragStartContent + (PointerInCanvas(data.position) - dragStartPointer));
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    dragging = false;
    if (!inertia) velocity = {0, 0};
}

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then only records the position and reports nothing.
    hasPrevious = false;
    dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 position = content->AnchoredPosition();
    if (dragging) {
        if (hasPrevious && dt > 0) {
            Vec2 now = (position - previousPosition) * (1 / dt);
            // Blends towards the latest speed, by 0.2 at a dt of 0.02 and fully from 0.1 up.
            // Holding still before release thus lets the velocity fade.
            float k = std::min(1.0f, dt * 10);
            velocity = velocity + (now - velocity) * k;
        }
    } else if (!inertia) {
        velocity = {0, 0};
    } else if (velocity.x != 0 || velocity.y != 0) {
        // The power makes slowing depend on time, not frame count: two steps of half a second
        // equal one of a second. It never reaches zero by itself, hence the cut-off below 1.
        velocity = velocity * std::pow(decelerationRate, dt);
        if (std::abs(velocity.x) < 1) velocity.x = 0;
        if (std::abs(velocity.y) < 1) velocity.y = 0;
        Vec2 correction = MoveContent(position + velocity * dt);
        // A correction means an edge was reached, which ends the glide on that axis only.
        if (correction.x != 0) velocity.x = 0;
        if (correction.y != 0) velocity.y = 0;
        position = content->AnchoredPosition();
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    bool moved = hasPrevious && !(position == previousPosition);
    previousPosition = position;
    hasPrevious = true;
    // Raised after the position is recorded, so a handler that moves the content causes another
    // report next frame.
    if (moved) onValueChanged.Raise(NormalizedPosition());
}

}  // namespace engine
