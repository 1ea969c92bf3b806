// Small builders the interface templates share.
#include "platform/ui/template_layout.h"

#include <utility>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

// Builds interface parts in code: Place and Stretch create a named rectangle under a parent, and
// AddImage and AddCaption put a component on that rectangle's node and return it for further
// settings. ButtonClick looks for its Button on Awake, so the Button has to be on the node by
// then; without one, no click is wired.
ButtonClick::ButtonClick(std::function<void()> action) : action(std::move(action)) {}

void ButtonClick::Awake() {
    if (auto* button = GetComponent<Button>()) click = button->onClick.Add(action);
}

RectTransform* Place(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = RectTransform::Create(std::move(name), parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Stretch(Node* parent, std::string name, Vec2 inset) {
    auto* rt = RectTransform::Create(std::move(name), parent);
    rt->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is relative to the parent, and the inset counts on
    // both sides: 10 gives -20.
    rt->SetSizeDelta({-2 * inset.x, -2 * inset.y});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Image* AddImage(RectTransform* rt, std::string sprite) {
    auto* image = rt->GetNode()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    return image;
}

Text* AddCaption(RectTransform* rt, std::string text, float size, Color color, TextAnchor alignment) {
    auto* label = rt->GetNode()->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

}  // namespace engine
