#pragma once
// Builders the boost and upgrade templates share: a centred box, a picture that lets taps through, a bold caption,
// a caption that follows the player's language, and a button wired to one action.

#include <functional>
#include <string>

#include "platform/engine/math.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace WidgetBuilders {
inline const engine::Color kInk{0.25f, 0.16f, 0.08f, 1};

engine::Node* Box(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size);
engine::Image* Picture(engine::Node* parent, std::string name, std::string sprite, engine::Vec2 at, engine::Vec2 size);
engine::Text* Caption(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size, float fontSize,
                      engine::Color color = kInk, std::string text = {});
// Shows the key's text in the player's language, again at each change.
engine::Text* KeyCaption(engine::Node* parent, std::string name, const std::string& key, engine::Vec2 at,
                         engine::Vec2 size, float fontSize, engine::Color color = kInk);
engine::Node* Button(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size, std::string sprite,
                     std::function<void()> action);
}  // namespace WidgetBuilders
