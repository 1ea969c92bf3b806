#pragma once
// An interface text. The string keeps its simple style tags ("<color=#FFBF2B>Gold</color>",
// "<#A42D14>", "<b>", "<i>", "<size=40>"), which the renderer draws; PlainText gives what a player
// reads.

#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;

    std::string PlainText() const { return StripTags(text); }
    // Removes the style tags above; any other '<' stays as written.
    static std::string StripTags(std::string_view tagged);
};

}  // namespace engine
