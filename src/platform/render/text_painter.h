#pragma once
// Interface texts drawn with SDL_ttf: tagged runs laid out in lines (wrapped at the text's width, aligned left,
// centre or right), rasterised once and cached by (string, size, colour, style, width, alignment, language).
// Each character is drawn with the first face of the language's chain that has it (DejaVu first for the Latin
// and Cyrillic languages, IPA Gothic first for Japanese), and lines break at spaces and between Japanese or
// Chinese characters, keeping closing punctuation off a line's start. Texts that stop being drawn leave the
// cache after a while.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/device/system_language.h"
#include "platform/engine/math.h"
#include "platform/render/picture.h"
#include "platform/render/sdl_handles.h"
#include "platform/ui/text.h"

namespace engine {

class TextPainter {
public:
    static constexpr std::string_view kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr std::string_view kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // One weight only: bold is drawn by SDL_ttf's emboldening.
    static constexpr std::string_view kJapaneseFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

    // The faces a text is drawn with, tried in order for each character.
    enum class Face { Latin, Japanese };
    static std::vector<Face> FontChain(SystemLanguage language);
    // The pieces of a line of text that a wrapped line may break between: runs of spaces, words, and single
    // Japanese or Chinese characters with the punctuation that must stay with them.
    static std::vector<std::string> LineUnits(std::string_view text);

    struct Request {
        std::string_view text;
        Color color = Color::White();  // its alpha is left to the caller
        float fontSize = 32;           // canvas units
        FontStyle style = FontStyle::Normal;
        float pixelsPerUnit = 1;                            // screen pixels per canvas unit
        float wrapWidth = 0;                                // pixels; 0 does not wrap
        float alignX = 0;                                   // lines within the block: 0 left, 0.5 centre, 1 right
        SystemLanguage language = SystemLanguage::English;  // chooses the font chain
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
    // Characters laid out so far that no face of their chain could draw (they show as empty boxes).
    size_t MissingGlyphs() const { return missingGlyphs; }
    // Ages the cache by one frame and drops the texts not drawn for a few seconds.
    void EndFrame();

private:
    struct Entry {
        std::shared_ptr<const Picture> picture;
        uint64_t lastUse = 0;
    };

    TTF_Font* Font(Face face, bool bold, bool italic, int pixels);
    std::shared_ptr<const Picture> Lay(const Request& request);
    // The faces of the chain that could be opened; the Latin one is always there once FontsAvailable holds.
    std::vector<Face> UsableChain(SystemLanguage language);

    std::unique_ptr<TtfLibrary> ttf;
    bool fontsChecked = false;
    bool fontsOk = false;
    bool japaneseChecked = false;
    bool japaneseOk = false;
    size_t missingGlyphs = 0;
    std::map<std::tuple<Face, bool, bool, int>, FontPtr> fonts;
    std::unordered_map<std::string, Entry> cache;
    uint64_t frame = 0;
};

}  // namespace engine
