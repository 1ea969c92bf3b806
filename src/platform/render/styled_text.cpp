// Style tags of texts read into runs with a stack per style.
#include "platform/render/styled_text.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// Splits a tagged string into lines of styled runs in one pass over its bytes. A '<' is offered to
// a reader that either recognises a whole style tag or leaves the character as plain text. A
// recognised tag first closes the run gathered so far and only then changes the current style,
// held in stacks for colour and size and in depth counters for bold and italic. The value parsers
// return nothing on bad input, and the caller then carries on with the style it had.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color color;
};
constexpr std::array<Named, 12> kNamedColors = {{
    {"black", {0, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
    {"cyan", {0, 1, 1, 1}},
}};

enum class TagKind { None, Color, CloseColor, Bold, CloseBold, Italic, CloseItalic, Size, CloseSize };

// The length runs from '<' through '>', so it is the distance to skip. The value is a view into
// the input and must not outlive it.
struct Tag {
    TagKind kind = TagKind::None;
    size_t length = 0;
    std::string_view value;
};

// The style tag at the start of s; kind None when s does not start with one.
Tag ReadTag(std::string_view s) {
    size_t close = s.find('>');
    if (s.size() < 3 || s[0] != '<' || close == std::string_view::npos) return {};
    // In "<size=40>" the '>' is at 8, so the body is the 7 characters "size=40".
    std::string_view body = s.substr(1, close - 1);
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    auto named = [&](std::string_view name, TagKind open, TagKind shut) -> Tag {
        if (body == name) return {closing ? shut : open, close + 1, {}};
        // The '=' must follow the name directly, or "bold" would pass for "b". From "size=40" the
        // value is "40".
        if (body.size() > name.size() && body.substr(0, name.size()) == name && body[name.size()] == '=')
            return {closing ? shut : open, close + 1, body.substr(name.size() + 1)};
        return {};
    };
    for (auto [name, open, shut] :
         {std::tuple{"color", TagKind::Color, TagKind::CloseColor}, std::tuple{"b", TagKind::Bold, TagKind::CloseBold},
          std::tuple{"i", TagKind::Italic, TagKind::CloseItalic},
          std::tuple{"size", TagKind::Size, TagKind::CloseSize}}) {
        if (Tag t = named(name, open, shut); t.kind != TagKind::None) return t;
    }
    if (!closing && !body.empty() && body[0] == '#' && (body.size() == 7 || body.size() == 9)) {
        // The digits are checked here because a malformed short colour has to stay drawn text,
        // while a bad value in "<color=...>" still counts as a tag.
        for (size_t i = 1; i < body.size(); ++i) {
            if (HexDigit(body[i]) < 0) return {};
        }
        return {TagKind::Color, close + 1, body};
    }
    return {};
}

std::string_view Unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquoted(v);
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    std::string text(v);
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // The whole text must be a number, so "40px" fails. Writing the test as !(value > 0) turns
    // away NaN along with zero and negatives, and the upper bound stops infinity.
    if (text.empty() || end != text.c_str() + text.size() || !(value > 0) || value > 10000) return std::nullopt;
    // A percentage is of the enclosing size: "150%" inside 40 gives 60, and "50%" inside that
    // gives 30.
    return percent ? current * value / 100 : value;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    text = Unquoted(text);
    for (const Named& n : kNamedColors) {
        if (text == n.name) return n.color;
    }
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Runs three times for "#RRGGBB", leaving alpha at 1, and four times with alpha digits. In
    // "#FF8000" the second pair is 8 * 16 + 0 = 128, about 0.502.
    for (size_t k = 0; k < (text.size() - 1) / 2; ++k) {
        int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<StyledLine> ParseStyledText(std::string_view tagged, Color base, float size, bool bold, bool italic) {
    base.a = 1;
    // The bottom entries of both stacks are the caller's style and are never popped, so back() is
    // valid even after unmatched closing tags. The flag beside a colour becomes the run's tinted.
    std::vector<std::pair<Color, bool>> colors{{base, false}};
    std::vector<float> sizes{size};
    // A depth is enough for an on/off style: in "<b><b>x</b>y</b>" the y is still bold at depth 1.
    int boldDepth = bold ? 1 : 0;
    int italicDepth = italic ? 1 : 0;
    std::vector<StyledLine> lines(1);
    std::string pending;

    // Builds a run from the style in force now, so it has to be called before a tag or line break
    // changes anything. A run that looks like the one before it is merged, so "a<b></b>b" gives
    // the single run "ab".
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun run{std::move(pending), colors.back().first, sizes.back(),
                    boldDepth > 0,      italicDepth > 0,     colors.back().second};
        pending.clear();
        StyledLine& line = lines.back();
        if (!line.empty()) {
            TextRun& last = line.back();
            if (last.color == run.color && last.size == run.size && last.bold == run.bold &&
                last.italic == run.italic && last.tinted == run.tinted) {
                last.text += run.text;
                return;
            }
        }
        line.push_back(std::move(run));
    };

    for (size_t i = 0; i < tagged.size();) {
        char c = tagged[i];
        // Only the line changes here: the stacks are left alone, so a span goes on across line
        // breaks. A final line feed leaves an empty last line.
        if (c == '\n') {
            flush();
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '<') {
            Tag tag = ReadTag(tagged.substr(i));
            if (tag.kind != TagKind::None) {
                flush();
                switch (tag.kind) {
                    case TagKind::Color: {
                        auto parsed = ParseHexColor(tag.value);
                        // An unreadable colour still opens a span, so that its closing tag matches it.
                        colors.emplace_back(parsed ? *parsed : colors.back().first, parsed || colors.back().second);
                        break;
                    }
                    case TagKind::CloseColor:
                        if (colors.size() > 1) colors.pop_back();
                        break;
                    case TagKind::Bold:
                        ++boldDepth;
                        break;
                    case TagKind::CloseBold:
                        if (boldDepth > 0) --boldDepth;
                        break;
                    case TagKind::Italic:
                        ++italicDepth;
                        break;
                    case TagKind::CloseItalic:
                        if (italicDepth > 0) --italicDepth;
                        break;
                    case TagKind::Size:
                        sizes.push_back(ParseSize(tag.value, sizes.back()).value_or(sizes.back()));
                        break;
                    case TagKind::CloseSize:
                        if (sizes.size() > 1) sizes.pop_back();
                        break;
                    case TagKind::None:
                        break;
                }
                i += tag.length;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 whole, since no byte of a multi-byte character equals
        // '<' or a line break.
        pending += c;
        ++i;
    }
    flush();
    return lines;
}

}  // namespace engine
