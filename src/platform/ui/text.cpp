// Style tags of interface texts.
#include "platform/ui/text.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Length of the style tag at the start of s, 0 when s does not start with one.
size_t TagLength(std::string_view s) {
    size_t close = s.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(1, close - 1);
    if (!body.empty() && body.front() == '/') body.remove_prefix(1);
    static constexpr std::array<std::string_view, 4> kNames = {"color", "b", "i", "size"};
    for (std::string_view name : kNames) {
        if (body == name) return close + 1;
        if (body.size() > name.size() && body.substr(0, name.size()) == name && body[name.size()] == '=')
            return close + 1;
    }
    // "<#RRGGBB>" and "<#RRGGBBAA>" colour shorthands.
    if (s[1] == '#' && (body.size() == 7 || body.size() == 9)) {
        for (size_t i = 1; i < body.size(); ++i) {
            if (!IsHex(body[i])) return 0;
        }
        return close + 1;
    }
    return 0;
}
}  // namespace

std::string Text::StripTags(std::string_view tagged) {
    std::string plain;
    plain.reserve(tagged.size());
    for (size_t i = 0; i < tagged.size();) {
        if (tagged[i] == '<') {
            if (size_t n = TagLength(tagged.substr(i))) {
                i += n;
                continue;
            }
        }
        plain += tagged[i++];
    }
    return plain;
}

}  // namespace engine
