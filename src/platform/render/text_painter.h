#pragma once
// Interface texts drawn with SDL_ttf and the DejaVu fonts: tagged runs laid out in lines (wrapped at
// the text's width, aligned left, centre or right), rasterised once and cached by (string, size,
// colour, style, width, alignment). Texts that stop being drawn leave the cache after a while.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/engine/math.h"
#include "platform/render/picture.h"
#include "platform/render/sdl_handles.h"
#include "platform/ui/text.h"

namespace engine {

class TextPainter {
public:
    static constexpr std::string_view kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::string_view kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Request {
        std::string_view text;
        Color color = Color::White();  // its alpha is left to the caller
        float fontSize = 32;           // canvas units
        FontStyle style = FontStyle::Normal;
        float pixelsPerUnit = 1;  // screen pixels per canvas unit
        float wrapWidth = 0;      // pixels; 0 does not wrap
        float alignX = 0;         // lines within the block: 0 left, 0.5 centre, 1 right
    };

    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // The laid-out text; null for a text with nothing to draw or without fonts.
    std::shared_ptr<const Picture> Render(const Request& request);
    // False (with one error line) when the DejaVu fonts cannot be opened.
    bool FontsAvailable();

    size_t CachedCount() const { return cache.size(); }
    // Ages the cache by one frame and drops the texts not drawn for a few seconds.
    void EndFrame();

private:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        uint64_t lastUse = 0;
    };

    TTF_Font* Font(bool bold, bool italic, int pixels);
    std::shared_ptr<const Picture> Lay(const Request& request);

    std::unique_ptr<TtfLibrary> ttf;
    bool fontsChecked = false;
    bool fontsOk = false;
    std::map<std::tuple<bool, bool, int>, FontPtr> fonts;
    std::unordered_map<std::string, Entry> cache;
    uint64_t frame = 0;
};

}  // namespace engine
