// The shared template builders.
#include "ui/widget_builders.h"

#include <utility>

#include "core/auto_localizing_text.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_layout.h"
#include "platform/ui/text.h"

namespace WidgetBuilders {

// Builds small interface pieces in code, each placed by an offset from its parent's centre. Box,
// Picture and Caption place a node; KeyCaption and Button build on Caption and Box and add the
// components that give them behaviour. FillPlaceholders stands apart and works on plain strings.
// None of the builders keeps state.
engine::Node* Box(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size) {
    return engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size)->GetNode();
}

engine::Image* Picture(engine::Node* parent, std::string name, std::string sprite, engine::Vec2 at, engine::Vec2 size) {
    auto* image = engine::AddImage(engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size), std::move(sprite));
    image->raycastTarget = false;
    return image;
}

engine::Text* Caption(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size, float fontSize,
                      engine::Color color, std::string text) {
    auto* label = engine::AddCaption(engine::Place(parent, std::move(name), {0.5f, 0.5f}, at, size), std::move(text),
                                     fontSize, color);
    label->fontStyle = engine::FontStyle::Bold;
    return label;
}

engine::Text* KeyCaption(engine::Node* parent, std::string name, const std::string& key, engine::Vec2 at,
                         engine::Vec2 size, float fontSize, engine::Color color) {
    // The key is passed as the caption's text because AutoLocalizingText is added without
    // arguments, so the text is where the key travels.
    engine::Text* text = Caption(parent, std::move(name), at, size, fontSize, color, key);
    text->GetNode()->AddComponent<AutoLocalizingText>();
    return text;
}

engine::Node* Button(engine::Node* parent, std::string name, engine::Vec2 at, engine::Vec2 size, std::string sprite,
                     std::function<void()> action) {
    engine::Node* node = Box(parent, std::move(name), at, size);
    node->AddComponent<engine::Image>()->sprite = std::move(sprite);
    node->AddComponent<engine::Button>();
    node->AddComponent<engine::ButtonClick>(std::move(action));
    return node;
}

std::string FillPlaceholders(std::string format, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        // Marker i is the index in braces: "{0} of {1}" with the values 3 and 10 becomes "3 of
        // 10". A marker the format lacks is skipped, and a second "{0}" stays as it is.
        const std::string marker = "{" + std::to_string(i) + "}";
        if (const size_t at = format.find(marker); at != std::string::npos)
            format.replace(at, marker.size(), values[i]);
    }
    return format;
}

}  // namespace WidgetBuilders
