#pragma once
// Small builders the interface templates share: rectangles placed on an anchor or stretched over their parent,
// a picture, a caption that lets taps through, and a component wiring a button's click to one action.
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class Image;
class Node;
class RectTransform;
class Text;

// Runs one action on each click of the Button on its node; the click is wired on Awake.
class ButtonClick : public Component {
public:
    explicit ButtonClick(std::function<void()> action);

protected:
    void Awake() override;

private:
    std::function<void()> action;
    Subscription click;
};

// A rectangle of `size` whose pivot sits at `position` from the anchor point of its parent's rectangle.
RectTransform* Place(Node* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);

// Fills the parent, less `inset` on each side.
RectTransform* Stretch(Node* parent, std::string name, Vec2 inset = {0, 0});

Image* AddImage(RectTransform* rt, std::string sprite);

// A text that does not catch taps.
Text* AddCaption(RectTransform* rt, std::string text, float size, Color color,
                 TextAnchor alignment = TextAnchor::MiddleCenter);

}  // namespace engine
