#pragma once
// Interface texts split into what the renderer draws: lines of runs, each run one colour, size and
// weight. The tags are those Text keeps ("<color=#FFBF2B>..</color>", "<#A42D14>", "<b>", "<i>",
// "<size=40>" in canvas units or "<size=150%>"); a closing tag goes back to what was before it, and any
// other '<' is drawn as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8 without line breaks
    Color color;       // the base colour is opaque here: the text's own alpha applies to the whole text
    float size = 0;    // canvas units
    bool bold = false;
    bool italic = false;
    bool tinted = false;  // the colour comes from a tag
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

using StyledLine = std::vector<TextRun>;

// At least one line; an empty line has no runs.
std::vector<StyledLine> ParseStyledText(std::string_view tagged, Color base, float size, bool bold, bool italic);

// "#RRGGBB" or "#RRGGBBAA" (and a few colour names of rich text, such as "red"); nothing otherwise.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
