#pragma once
// Builders the boost and upgrade templates share: a centred box, a picture that lets taps through, a bold caption,
// a caption that follows the player's language, a button wired to one action, and the filling of a localized
// format's placeholders.

#include <functional>
#include <string>
#include <vector>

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
// A localized format with "{0}", "{1}", ... replaced by the values, each at its first place.
std::string FillPlaceholders(std::string format, const std::vector<std::string>& values);
}  // namespace WidgetBuilders
