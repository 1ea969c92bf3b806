#pragma once
// The pieces every screen's window templates are made of, laid out on the 720 x 1280 portrait canvas: placed
// rectangles, texts, pictures, buttons wired to their actions, labels that follow the language, and the windows
// over a shade that open and close with the level windows' animator on real time.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/ui/text_anchor.h"

namespace engine {
class AnimationLibrary;
class Button;
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

namespace InterfaceKit {
using Action = std::function<void()>;

// The dark brown of texts on the light panels.
inline const engine::Color kInk{0.25f, 0.16f, 0.08f, 1};

// Keeps a button's click wired to its action for as long as the button lives.
class ClickAction : public engine::Component {
public:
    ClickAction(engine::Button& button, Action action);

private:
    engine::Subscription click;
};

// The level windows' clips and controllers (content/animation/level_interface.json), read once.
const engine::AnimationLibrary& WindowAnimations();

// A rectangle of `size` layout units whose centre sits `at` from the anchor point of its parent's rectangle.
engine::RectTransform* Place(engine::Node* node, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);
engine::Text* AddText(engine::Node* node, float fontSize, engine::TextAnchor alignment);
engine::Image* AddPicture(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                          engine::Vec2 size);
// A text showing a localization key's text, again whenever the language changes (none for an empty key).
engine::Text* Label(engine::Node* parent, const std::string& name, const std::string& key, engine::Vec2 at,
                    engine::Vec2 size, float fontSize, engine::Color color = {1, 1, 1, 1});
// A button of a window's panel: its colour, its icon and what it does.
engine::Node* WindowButton(engine::Node* window, const std::string& name, const std::string& colour,
                           const std::string& icon, engine::Vec2 at, Action action);
// A wide button with its icon at the left and a label.
engine::Node* ChoiceButton(engine::Node* parent, const std::string& name, const std::string& colour,
                           const std::string& icon, const std::string& key, engine::Vec2 at, Action action,
                           engine::Vec2 size = {300, 96});
// A picture with a number beside it, as the end windows show prizes and goals.
engine::Text* Banner(engine::Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 at,
                     engine::Image** picture = nullptr);
// A hidden window over a shade that keeps taps off what is under it: its panel, its title, and the animator and
// window closer it opens and closes with, on real time.
engine::Node* Dialog(engine::Node* parent, const std::string& name, const std::string& titleKey, engine::Vec2 size,
                     const engine::AnimationLibrary& animations);
}  // namespace InterfaceKit
