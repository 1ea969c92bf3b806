#pragma once
// Base of the layout groups: places the active children of its node's rectangle inside the padding.
// A group lays out when asked (LayOut) and at LateUpdate whenever a setting, its size or its
// children (added, removed, shown, hidden, resized) changed since the last layout; a disabled group
// leaves its children where they are. Laid-out children are anchored at the group's upper left
// corner. With fitWidth or fitHeight the group also sizes its own rectangle to what its children
// need, as a scroll view's content must.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    void LayOut();
    // Lays out at the next LateUpdate even when nothing seems changed.
    void SetDirty() { dirty = true; }
    // Width and height the active children take with padding and spacing.
    Vec2 PreferredSize() const { return PreferredSizeOf(ActiveChildren()); }

protected:
    // Places the children inside this group's rectangle.
    virtual void Arrange(const std::vector<RectTransform*>& children) = 0;
    virtual Vec2 PreferredSizeOf(const std::vector<RectTransform*>& children) const = 0;
    // The kind's own settings, so that changing one triggers a layout.
    virtual size_t SettingsHash() const = 0;
    // Lays out when something changed since the last layout.
    void LateUpdate() override;
    // A group switched back on lays out again.
    void OnEnable() override { SetDirty(); }

    std::vector<RectTransform*> ActiveChildren() const;
    // Puts a child's rectangle (w x h) at x to the right of and y below the group's upper left corner.
    void Place(RectTransform* child, float x, float y, float w, float h) const;
    // Where a block of `required` units starts on an axis (0 across, 1 down), after padding and alignment.
    float StartOffset(int axis, float required) const;
    // Into the settings hash: the bits themselves (0 and -0 alike), inline, as the settings are read every frame
    // and std::hash<float> runs a whole byte hash per value.
    static void Mix(size_t& hash, float value) {
        const size_t bits = Bits(value);
        hash ^= bits * 0x9e3779b97f4a7c15ull + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    }
    static uint32_t Bits(float value) { return value == 0 ? 0 : std::bit_cast<uint32_t>(value); }

private:
    // What the last layout was made for, compared each frame rather than hashed: the group's settings and size (as
    // bits, 0 and -0 alike).
    struct Inputs {
        size_t settings = 0;
        RectOffset padding;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool fitWidth = false;
        bool fitHeight = false;
        uint32_t width = 0;
        uint32_t height = 0;
        bool operator==(const Inputs&) const = default;
    };
    // A child of the node as last seen, with its first rectangle (null: none) and, when laid out, its size: as it is
    // and as compared (0 and -0 alike). The rectangles stay right while RectTransform::Turnover() holds, so a frame
    // where nothing changed looks up none and compares each child's size in one go.
    struct SeenChild {
        const Node* node;
        const RectTransform* rect;
        bool laidOut;
        uint64_t size;
        uint32_t width;
        uint32_t height;
    };
    Inputs CurrentInputs();
    bool SameInputs();
    const RectTransform* SelfRect();
    // The children laid out are still those of the last layout, in order, with their sizes. The record of every
    // child is compared first; when it no longer matches exactly (or rectangles came or went), the children are
    // looked up again and only the laid-out ones compared, as a layout sees them.
    bool SameChildren();
    bool SeenChildrenHold() const;
    // Every child as it is now, into `out`.
    void SeeChildren(std::vector<SeenChild>& out) const;
    void RememberLayout();
    static uint64_t SizeOf(const RectTransform* rect) { return std::bit_cast<uint64_t>(rect->SizeDelta()); }

    bool dirty = true;
    Inputs laidOutFor;
    std::vector<SeenChild> seenChildren;
    std::vector<SeenChild> spareSeen;  // the fresh look of a recheck, kept for its storage
    // The turnover the record and the group's own rectangle were taken at (none yet: the count never gets there).
    uint64_t seenTurnover = UINT64_MAX;
    const RectTransform* selfRect = nullptr;
    uint64_t selfRectTurnover = UINT64_MAX;
};

}  // namespace engine
