// Anchored rectangles: the node's local position follows anchors, pivot and anchored position.
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/engine/node.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"

namespace engine {

// Works out rectangles from anchors, pivot and size, and places nodes so that anchored positions
// survive a change of shape. The anchored position is not stored: it is the node's local position
// minus the reference point in the parent's rectangle. Shape setters therefore go through Reshape,
// which records positions before the change and restores them after it, while SetAnchoredPosition
// only places the node. World and screen queries carry LocalRect through the node's transform and
// then the canvas or camera.
RectTransform* RectTransform::Create(std::string name, Node* parent) {
    Node* node = parent ? parent->AddChild(std::move(name)) : Node::Create(std::move(name));
    return node->AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* rt = ParentRectTransform()) return rt->LocalRect();
    return FallbackParentRect();
}

RectTransform::~RectTransform() {
    turnover.fetch_add(1, std::memory_order_relaxed);
    if (Node* node = GetNode()) node->MarkChildRectsDirty();
}

Rect RectTransform::WorkOutLocalRect() const {
    const Node* node = GetNode();
    // This may work out the parent's rectangle too, and so on up the chain until one is still
    // valid or the fallback is used.
    localRect = LocalRectIn(ParentRect());
    localRectStamp = node->RectStamp();
    localRectKnown = true;
    node->RectsWorkedOut();
    return localRect;
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The pivot is the origin, so the corner lies a pivot's share of the size below it. With a
    // parent 200 wide, anchors 0.25 to 0.75, sizeDelta 20 and pivot 0.5, w is 120 and x is -60.
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::AnchoredPosition() const {
    return AnchoredPositionIn(ParentRect());
}

void RectTransform::KeepChildren(Kept& kept, int self, const Rect& selfRect) const {
    Node* node = GetNode();
    // Children anchor in their node's first rectangle: almost always this one, whose rectangle is known.
    const bool own = node->GetComponent<RectTransform>() == this;
    for (int i = 0; i < node->ChildCount(); ++i) {
        auto* rt = node->Child(i)->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect parent = own ? selfRect : rt->ParentRect();
        // The child's place in the list, taken before it is added; its own children refer to it as
        // their parent.
        const int index = static_cast<int>(kept.size());
        kept.push_back({rt, rt->AnchoredPositionIn(parent), own ? self : -1});
        // Only a stretched child changes size with its parent, and so moves its own children.
        if (rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != rt->anchorMax.y)
            rt->KeepChildren(kept, index, rt->LocalRectIn(parent));
    }
}

RectTransform::Kept RectTransform::spareKept;
std::vector<Rect> RectTransform::spareRects;

// Must run before the change, since it reads the old anchors, pivot and node positions. This
// rectangle goes in as entry 0, which RestorePositions relies on to give it the reshaped parent.
RectTransform::Kept RectTransform::KeepPositions(const Rect& parent) {
    Kept kept = std::move(spareKept);
    // The spare list still holds the entries of the last reshape; clearing drops them but keeps
    // the storage.
    kept.clear();
    kept.push_back({this, AnchoredPositionIn(parent), -1});
    KeepChildren(kept, 0, LocalRectIn(parent));
    return kept;
}

void RectTransform::RestorePositions(Kept kept, const Rect& reshapedParent) {
    // Each rectangle after the change, in list order: one anchors in an earlier one, and placing moves no rectangle.
    std::vector<Rect> rects = std::move(spareRects);
    rects.resize(kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const KeptPlace& k = kept[i];
        const Rect parent = i == 0          ? reshapedParent
                            : k.parent >= 0 ? rects[static_cast<size_t>(k.parent)]
                                            : k.rect->ParentRect();
        // A centred child at anchored x 10 in a rectangle 100 wide with pivot 0.5 has local x 10.
        // Once that pivot becomes 0, the reference point is at 50, so the child's local x becomes
        // 60 and its anchored x is still 10.
        k.rect->PlaceIn(parent, k.anchored);
        rects[i] = k.rect->LocalRectIn(parent);
    }
    spareKept = std::move(kept);
    spareRects = std::move(rects);
}

void RectTransform::SetAnchorMin(Vec2 value) {
    Reshape([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vec2 value) {
    Reshape([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Both anchors change inside one reshape, so nothing is placed for a half-set pair.
    Reshape([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 value) {
    Reshape([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vec2 value) {
    Reshape([&] { sizeDelta = value; });
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    // No reshape is needed: moving the node changes neither its size nor its children's local
    // positions.
    PlaceIn(ParentRect(), value);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    Vec2 delta = sizeDelta;
    if (axis == Axis::Horizontal) {
        // Solves size = span + sizeDelta for sizeDelta: a parent 200 wide and anchors spanning 0.5
        // give 100, so a size of 150 needs 50. The other axis keeps its value.
        delta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        delta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
    SetSizeDelta(delta);
}

Rect RectTransform::RectInParent() const {
    Rect r = LocalRect();
    Vec3 p = GetNode()->LocalPosition();
    Vec3 s = GetNode()->LocalScale();
    float x0 = p.x + r.x * s.x;
    float x1 = p.x + (r.x + r.width) * s.x;
    float y0 = p.y + r.y * s.y;
    float y1 = p.y + (r.y + r.height) * s.y;
    // A negative scale swaps the two edges, so the smaller one is taken as the origin and the size
    // is made positive.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    Node* n = GetNode();
    return {n->TransformPoint({r.x, r.y}), n->TransformPoint({r.x, r.y + r.height}),
            n->TransformPoint({r.x + r.width, r.y + r.height}), n->TransformPoint({r.x + r.width, r.y})};
}

// The upright bounds of the four corners, so a rotated rectangle gives a larger one: a square of
// side 100 turned by 45 degrees yields about 141.
Rect RectTransform::WorldRect() const {
    auto corners = WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
    // A zero scale has no inverse, so this test has to come before InverseTransformPoint.
    Vec3 scale = GetNode()->LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // a popup scaled to nothing takes no taps
    return LocalRect().Contains(GetNode()->InverseTransformPoint(world).XY());
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    auto* canvas = GetNode()->GetComponentInParent<Canvas>();
    if (!canvas) return false;
    return ContainsWorldPoint(canvas->RootCanvas()->ScreenToWorldPoint(screen));
}

std::optional<Rect> RectTransform::ScreenRect() const {
    const auto* canvas = GetNode()->GetComponentInParent<Canvas>();
    const Camera* camera = canvas ? nullptr : Camera::Main();
    // Past this point either the canvas or the camera is set, which toScreen depends on.
    if (!canvas && !camera) return std::nullopt;
    auto corners = WorldCorners();
    auto toScreen = [&](Vec3 world) {
        return canvas ? canvas->RootCanvas()->WorldToScreenPoint(world) : camera->WorldToScreenPoint(world).XY();
    };
    Vec2 first = toScreen(corners[0]);
    float left = first.x, right = first.x, bottom = first.y, top = first.y;
    for (const Vec3& corner : corners) {
        Vec2 p = toScreen(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    return Rect{left, bottom, right - left, top - bottom};
}

}  // namespace engine
