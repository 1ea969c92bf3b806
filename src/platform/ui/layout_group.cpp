// Layout timing, change detection and child placement shared by the layout groups.
#include "platform/ui/layout_group.h"

#include <bit>
#include <cstdint>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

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

LayoutGroup::Inputs LayoutGroup::CurrentInputs() const {
    Inputs in{SettingsHash(), padding, childAlignment, fitWidth, fitHeight};
    if (auto* self = GetComponent<RectTransform>()) {
        const Rect rect = self->LocalRect();
        in.width = Bits(rect.width);
        in.height = Bits(rect.height);
    }
    return in;
}

bool LayoutGroup::SameChildren() const {
    const Node* node = GetNode();
    size_t seen = 0;
    for (int i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (seen == laidOutChildren.size()) return false;
        const LaidOutChild& was = laidOutChildren[seen++];
        if (was.rect != rt || was.width != Bits(rt->SizeDelta().x) || was.height != Bits(rt->SizeDelta().y))
            return false;
    }
    return seen == laidOutChildren.size();
}

void LayoutGroup::RememberLayout() {
    laidOutFor = CurrentInputs();
    laidOutChildren.clear();
    for (const RectTransform* rt : ActiveChildren())
        laidOutChildren.push_back({rt, Bits(rt->SizeDelta().x), Bits(rt->SizeDelta().y)});
}

void LayoutGroup::LayOut() {
    auto* self = GetComponent<RectTransform>();
    if (!self) {
        Log::Warning("Layout group on '" + NodeName() + "' has no rectangle; nothing laid out.");
        dirty = false;
        return;
    }
    auto children = ActiveChildren();
    if (fitWidth || fitHeight) {
        Vec2 preferred = PreferredSizeOf(children);
        if (fitWidth) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
        if (fitHeight) self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
    Arrange(children);
    dirty = false;
    RememberLayout();
}

void LayoutGroup::LateUpdate() {
    if (dirty || !(CurrentInputs() == laidOutFor) || !SameChildren()) LayOut();
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta({w, h});
    Vec2 pivot = child->Pivot();
    child->SetAnchoredPosition({x + pivot.x * w, -y - (1 - pivot.y) * h});
}

float LayoutGroup::StartOffset(int axis, float required) const {
    auto* self = GetComponent<RectTransform>();
    Vec2 align = AnchorFractions(childAlignment);
    if (axis == 0) return padding.left + (self->Width() - padding.Horizontal() - required) * align.x;
    return padding.top + (self->Height() - padding.Vertical() - required) * align.y;
}

}  // namespace engine
