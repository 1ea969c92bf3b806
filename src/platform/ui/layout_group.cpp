// Layout timing, change detection and child placement shared by the layout groups.
#include "platform/ui/layout_group.h"

#include <bit>
#include <cstdint>
#include <functional>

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

size_t LayoutGroup::Signature() const {
    size_t h = SettingsHash();
    for (int v : {padding.left, padding.right, padding.top, padding.bottom, static_cast<int>(childAlignment),
                  fitWidth ? 1 : 0, fitHeight ? 1 : 0})
        Mix(h, static_cast<float>(v));
    if (auto* self = GetComponent<RectTransform>()) {
        const Rect rect = self->LocalRect();
        Mix(h, rect.width);
        Mix(h, rect.height);
    }
    // The children ActiveChildren lists, walked in place: no list is built for a frame where nothing changed.
    const Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i) {
        const Node* child = node->Child(i);
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        const auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        h ^= std::hash<const void*>{}(rt) + (h << 6) + (h >> 2);
        Mix(h, rt->SizeDelta().x);
        Mix(h, rt->SizeDelta().y);
    }
    return h;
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
    lastSignature = Signature();
}

void LayoutGroup::LateUpdate() {
    if (dirty || Signature() != lastSignature) LayOut();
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
