#pragma once
// The rectangle of an interface element, anchored in its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the element's size is the anchors' span plus sizeDelta, and
// its pivot sits at anchoredPosition from the anchors' reference point. The node's local position
// is always that pivot point in the parent's space, so Node::Position() of an element is its place
// on the canvas (in canvas units, origin at the canvas's lower left, when the canvas sits at the
// world origin). Moving the node moves the anchored position with it; resizing a rectangle keeps
// its children's anchored positions. Rotation is not part of the layout.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { turnover.fetch_add(1, std::memory_order_relaxed); }
    // Children anchored in this rectangle anchor anew in what their node has next.
    ~RectTransform() override;
    // Counts every rectangle made or destroyed: while it holds, each node's first rectangle is the one it was (a
    // layout group keeps its children's rectangles instead of looking them up every frame).
    static uint64_t Turnover() { return turnover.load(std::memory_order_relaxed); }
    // A new child of parent (in the world when parent is) with a rectangle at the parent's centre.
    static RectTransform* Create(std::string name, Node* parent);

    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    Vec2 Pivot() const { return pivot; }
    Vec2 SizeDelta() const { return sizeDelta; }
    Vec2 AnchoredPosition() const;
    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);
    // Resizes along one axis to `size`, whatever the anchors' span; the pivot stays in place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the element's own space: the pivot is at (0, 0). The kept one is returned inline: bars and layouts ask
    // every frame.
    Rect LocalRect() const {
        if (localRectKnown && localRectStamp == GetNode()->RectStamp()) return localRect;
        return WorkOutLocalRect();
    }
    float Width() const { return LocalRect().width; }
    float Height() const { return LocalRect().height; }
    // In the parent's space, after the node's local position and scale.
    Rect RectInParent() const;
    // Lower left, upper left, upper right, lower right, in world space.
    std::array<Vec3, 4> WorldCorners() const;
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vec3 world) const;
    // Through the canvas above; false outside any canvas.
    bool ContainsScreenPoint(Vec2 screen) const;
    // Its bounds in screen pixels: through the canvas above, or through the main camera for a rectangle in the
    // world; nothing when neither shows it.
    std::optional<Rect> ScreenRect() const;

protected:
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta)
        : anchorMin(anchorMin), anchorMax(anchorMax), sizeDelta(sizeDelta) {
        turnover.fetch_add(1, std::memory_order_relaxed);
    }
    // The rectangle to anchor in when the parent node has none (a root canvas: the whole canvas).
    virtual Rect FallbackParentRect() const { return {}; }
    // Runs a change of this rectangle's shape, keeping its own and its children's anchored positions. A template:
    // bars and timers reshape many times a frame, and a std::function of the change would allocate.
    // A parent rectangle is not changed by a change of this one, so it is worked out once; a fallback may be (a
    // canvas's reference resolution) and is asked again.
    template <class Change>
    void Reshape(Change&& change) {
        const RectTransform* parentRect = ParentRectTransform();
        const Rect parent = parentRect ? parentRect->LocalRect() : FallbackParentRect();
        if (GetNode()->ChildCount() == 0) {
            // A leaf (most bar fills) keeps only its own place.
            const Vec2 anchored = AnchoredPositionIn(parent);
            change();
            GetNode()->MarkRectsDirty();
            PlaceIn(parentRect ? parent : FallbackParentRect(), anchored);
            return;
        }
        Kept kept = KeepPositions(parent);
        change();
        GetNode()->MarkRectsDirty();
        RestorePositions(std::move(kept), parentRect ? parent : FallbackParentRect());
    }

private:
    // A rectangle whose anchored position a reshape keeps, and the place in the list of the one it anchors in (-1:
    // its parent's rectangle is looked up), so each rectangle of the subtree is worked out once, not once per child.
    struct KeptPlace {
        RectTransform* rect;
        Vec2 anchored;
        int parent;
    };
    using Kept = std::vector<KeptPlace>;

    Kept KeepPositions(const Rect& parent);
    void RestorePositions(Kept kept, const Rect& parent);

    Rect ParentRect() const;
    // The parent node's rectangle to anchor in; null: the fallback is used.
    const RectTransform* ParentRectTransform() const {
        const Node* parent = GetNode()->Parent();
        return parent ? parent->GetComponent<RectTransform>() : nullptr;
    }
    Rect WorkOutLocalRect() const;
    // Its rectangle, reference point and anchored position within a given parent rectangle.
    Rect LocalRectIn(const Rect& parent) const;
    // Inline: a bar's fill reshapes every frame it moves.
    Vec2 ReferencePointIn(const Rect& parent) const {
        float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
        float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
        return {parent.x + parent.width * fx, parent.y + parent.height * fy};
    }
    Vec2 AnchoredPositionIn(const Rect& parent) const {
        return GetNode()->LocalPosition().XY() - ReferencePointIn(parent);
    }
    void PlaceIn(const Rect& parent, Vec2 anchored) {
        Vec2 p = ReferencePointIn(parent) + anchored;
        GetNode()->SetLocalPosition({p.x, p.y, GetNode()->LocalPosition().z});
    }
    void KeepChildren(Kept& kept, int self, const Rect& selfRect) const;
    static inline std::atomic<uint64_t> turnover{0};  // atomic: a tree may be built off the main thread
    // The lists of the last reshape, so the next one reuses their storage (a reshape within a reshape makes its own).
    static Kept spareKept;
    static std::vector<Rect> spareRects;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    // LocalRect as last worked out, valid while the node's rectangle stamp is the one it was worked out under: a
    // bar's fill asks for its parent's rectangle each frame, and each rectangle of the chain asks its parent's.
    mutable Rect localRect{};
    mutable uint32_t localRectStamp = 0;
    mutable bool localRectKnown = false;
};

}  // namespace engine
