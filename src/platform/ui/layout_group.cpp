// Layout timing, change detection and child placement shared by the layout groups.
#include "platform/ui/layout_group.h"

#include <bit>
#include <cstdint>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

// Decides each frame whether the children need placing again, and does it when they do. LateUpdate
// compares the group's settings and size, then its children, with the record of the last layout; a
// difference or the dirty flag leads to LayOut, which fits the group's own size, lets the derived
// class arrange, and records the result. Cached rectangles are trusted only while RectTransform's
// turnover count stays the same. Derived classes place through StartOffset and Place, which
// measure from the upper left corner.
std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        Node* child = node->Child(i);
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

const RectTransform* LayoutGroup::SelfRect() {
    // A null result is cached too, so a group without a rectangle is not searched again until the
    // turnover moves.
    if (selfRectTurnover == RectTransform::Turnover()) return selfRect;
    selfRect = GetComponent<RectTransform>();
    selfRectTurnover = RectTransform::Turnover();
    return selfRect;
}

LayoutGroup::Inputs LayoutGroup::CurrentInputs() {
    Inputs in{SettingsHash(), padding, childAlignment, fitWidth, fitHeight};
    if (const RectTransform* self = SelfRect()) {
        const Rect rect = self->LocalRect();
        in.width = Bits(rect.width);
        in.height = Bits(rect.height);
    }
    return in;
}

bool LayoutGroup::SameInputs() {
    const Inputs& was = laidOutFor;
    // Gives the same answer as comparing CurrentInputs with the record, but tries the plain fields
    // first and leaves the settings hash for last.
    if (!(padding == was.padding) || childAlignment != was.alignment || fitWidth != was.fitWidth ||
        fitHeight != was.fitHeight)
        return false;
    uint32_t width = 0;
    uint32_t height = 0;
    if (const RectTransform* self = SelfRect()) {
        const Rect rect = self->LocalRect();
        width = Bits(rect.width);
        height = Bits(rect.height);
    }
    return width == was.width && height == was.height && SettingsHash() == was.settings;
}

void LayoutGroup::SeeChildren(std::vector<SeenChild>& out) const {
    out.clear();
    const Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        const auto* rt = child->GetComponent<RectTransform>();
        if (!rt || !child->ActiveSelf() || child->IsDestroying()) {
            // Children that take no part are recorded as well, so SeenChildrenHold notices when
            // one is shown.
            out.push_back({child, rt, false, 0, 0, 0});
            continue;
        }
        out.push_back({child, rt, true, SizeOf(rt), Bits(rt->SizeDelta().x), Bits(rt->SizeDelta().y)});
    }
}

bool LayoutGroup::SeenChildrenHold() const {
    const Node* node = GetNode();
    const size_t count = seenChildren.size();
    if (static_cast<size_t>(node->ChildCount()) != count) return false;
    const SeenChild* was = seenChildren.data();
    for (size_t i = 0; i < count; ++i, ++was) {
        const Node* child = node->Child(static_cast<int>(i));
        if (child != was->node) return false;
        if (!was->rect) continue;  // laid out only once it has a rectangle, which moves the turnover
        const bool laidOut = child->ActiveSelf() && !child->IsDestroying();
        // This compares raw bits, so a size going from 0 to -0 fails here; SameChildren then
        // compares again with both zeros alike and finds no change.
        if (laidOut != was->laidOut || (laidOut && SizeOf(was->rect) != was->size)) return false;
    }
    return true;
}

bool LayoutGroup::SameChildren() {
    if (seenTurnover == RectTransform::Turnover() && SeenChildrenHold()) return true;
    // The exact record no longer matches, but the layout may still hold: adding a hidden child
    // changes the count, not the laid-out sequence, so only the record is renewed.
    SeeChildren(spareSeen);
    auto next = [](const std::vector<SeenChild>& list, size_t& at) -> const SeenChild* {
        while (at < list.size() && !list[at].laidOut) ++at;
        return at < list.size() ? &list[at++] : nullptr;
    };
    size_t wasAt = 0;
    size_t nowAt = 0;
    while (true) {
        const SeenChild* was = next(seenChildren, wasAt);
        const SeenChild* now = next(spareSeen, nowAt);
        // Both lists must run out together; one left over means a child was added, removed, shown
        // or hidden.
        if (!was || !now) {
            if (was || now) return false;
            break;
        }
        if (was->rect != now->rect || was->width != now->width || was->height != now->height) return false;
    }
    // The same layout: this look is the record from now on.
    seenChildren.swap(spareSeen);
    seenTurnover = RectTransform::Turnover();
    return true;
}

void LayoutGroup::RememberLayout() {
    laidOutFor = CurrentInputs();
    SeeChildren(seenChildren);
    seenTurnover = RectTransform::Turnover();
}

void LayoutGroup::LayOut() {
    auto* self = GetComponent<RectTransform>();
    if (!self) {
        Log::Warning("Layout group on '" + NodeName() + "' has no rectangle; nothing laid out.");
        dirty = false;
        return;
    }
    auto children = ActiveChildren();
    // Fitting comes before Arrange because StartOffset aligns within the group's current width and
    // height.
    if (fitWidth || fitHeight) {
        Vec2 preferred = PreferredSizeOf(children);
        if (fitWidth) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
        if (fitHeight) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
    Arrange(children);
    dirty = false;
    // Recorded last, so that the sizes this layout itself set are not taken for changes in the
    // next frame.
    RememberLayout();
}

void LayoutGroup::LateUpdate() {
    if (dirty || !SameInputs() || !SameChildren()) LayOut();
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    // With both anchors on one point the size delta is the child's full size, whatever the
    // parent's size.
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta({w, h});
    Vec2 pivot = child->Pivot();
    // The position is that of the pivot, with y pointing up: a 100 x 40 child with a centred
    // pivot, placed at x 10 and y 20, gets (60, -40).
    child->SetAnchoredPosition({x + pivot.x * w, -y - (1 - pivot.y) * h});
}

float LayoutGroup::StartOffset(int axis, float required) const {
    auto* self = GetComponent<RectTransform>();
    Vec2 align = AnchorFractions(childAlignment);
    // The free space is shared out by the alignment fraction: width 300, padding 10 on each side,
    // a block of 100 and fraction 0.5 give 10 + 180 * 0.5 = 100. A block too large makes the free
    // space negative, so a centred one overflows on both sides.
    if (axis == 0) return padding.left + (self->Width() - padding.Horizontal() - required) * align.x;
    return padding.top + (self->Height() - padding.Vertical() - required) * align.y;
}

}  // namespace engine
