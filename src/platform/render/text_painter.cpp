// Text layout (wrapping, baselines, alignment) and rasterisation with SDL_ttf.
#include "platform/render/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/log.h"
#include "platform/render/raster.h"
#include "platform/render/styled_text.h"

namespace engine {

namespace {

// Turns a text request into a finished picture and keeps it for later frames. A request becomes a
// key; on a miss the text is parsed into styled runs, cut into unbreakable tokens, split by the
// font that has each character, and wrapped into lines. A second pass trims and measures those
// lines to size the buffer, and a third draws them on their baselines. Opened fonts are kept in a
// map shared by all layouts. The frame counter, moved once per EndFrame, stamps cache entries on
// use and decides which are dropped.
constexpr uint64_t kForgetAfterFrames = 300;
// Tested before an insert, so the cache never holds more entries than this.
constexpr size_t kCacheLimit = 768;
constexpr size_t kFontLimit = 48;

// The run and font are borrowed: the run belongs to the parsed text in Lay, the font to the
// painter's map.
struct Piece {
    std::string text;
    const TextRun* run = nullptr;
    TTF_Font* font = nullptr;
};

// All in pixels. The ascent is the distance from the line's top to the baseline its pieces share.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

int Measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
}

// The next character of UTF-8 text at `at` (moved past it); a broken byte counts as itself.
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // The lead byte tells how many bytes follow. A stray continuation byte (0x80 to 0xBF) gets 0
    // and is returned alone.
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read byte by byte. Each path moves at least one
    // byte on, so the callers' loops end; at must be inside the text on entry.
    if (extra == 0 || at + extra >= text.size()) return byte(at++);
    // The mask keeps the payload bits of the lead: E3 81 82 starts with 3, then 3 * 64 + 1 = 193,
    // then 193 * 64 + 2 = 0x3042.
    char32_t cp = lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return byte(at++);
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    at += extra + 1;
    return cp;
}

// Scripts written without spaces between words: a line may break between any two of their characters.
bool BreaksAnywhere(char32_t c) {
    // Hangul syllables (0xAC00 to 0xD7A3) lie outside these ranges, so Korean breaks at its spaces
    // like Latin text.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation, prolonged sounds and small kana that never begin a line.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》〙〗〟’”ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻‐゠–…‥"
        U"ｰ｡､」）.,:;!?)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Opening brackets that never end a line.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖〝‘“([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// What the line breaker keeps whole: a run of spaces, a word, or one character of a script without spaces
// together with the punctuation that has to stay with it.
struct Token {
    std::string text;
    bool space = false;
    char32_t last = 0;
};

// Joins each character to the token before it or starts a new one; the tokens put together give
// back the text. For example, "「日本」" becomes "「日" and "本」": the opening bracket holds the next
// character, and the closing one joins the character before it.
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    for (size_t at = 0; at < text.size();) {
        const size_t from = at;
        const char32_t c = NextCodePoint(text, at);
        const std::string_view bytes = text.substr(from, at - from);
        // Only the plain space separates. A no-break space joins the word beside it, which keeps
        // the two words around it together.
        const bool space = c == ' ';
        bool join = false;
        if (!tokens.empty()) {
            const Token& t = tokens.back();
            join = space ? t.space
                         : !t.space && (NoBreakAfter(t.last) || NoBreakBefore(c) ||
                                        (!BreaksAnywhere(c) && !BreaksAnywhere(t.last)));
        }
        if (!join) tokens.push_back({"", space, 0});
        tokens.back().text += bytes;
        tokens.back().last = c;
    }
    return tokens;
}

std::string CacheKey(const TextPainter::Request& r) {
    std::string key(r.text);
    key += '\x1f';
    key += std::to_string(static_cast<int>(r.language)) + ',';
    key += std::to_string(std::lround(r.fontSize * 100)) + ',' + std::to_string(std::lround(r.pixelsPerUnit * 10000)) +
           ',' + std::to_string(Channel(r.color.r)) + ',' + std::to_string(Channel(r.color.g)) + ',' +
           std::to_string(Channel(r.color.b)) + ',' + std::to_string(static_cast<int>(r.style)) + ',' +
           std::to_string(std::lround(r.wrapWidth)) + ',' + std::to_string(std::lround(r.alignX * 2));
    return key;
}

}  // namespace

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() {
    // Fonts have to be closed before SDL_ttf shuts down, so they go while the library object still
    // exists.
    fonts.clear();
}

bool TextPainter::FontsAvailable() {
    if (!fontsChecked) {
        // Set before the attempt, so the fonts are tried once and a failure is logged once; the
        // answer then holds for the painter's lifetime.
        fontsChecked = true;
        ttf = std::make_unique<TtfLibrary>();
        fontsOk = ttf->Ready() && Font(Face::Latin, false, false, 16) && Font(Face::Latin, true, false, 16);
        if (!fontsOk) {
            Log::Error("Render: cannot open the fonts " + std::string(kRegularFont) + " and " + std::string(kBoldFont) +
                       " (" + TTF_GetError() + "); texts are not drawn. Install fonts-dejavu-core.");
        }
    }
    return fontsOk;
}

std::vector<std::string> TextPainter::LineUnits(std::string_view text) {
    std::vector<std::string> units;
    for (Token& token : Tokens(text)) units.push_back(std::move(token.text));
    return units;
}

std::vector<TextPainter::Face> TextPainter::FontChain(SystemLanguage language) {
    // Japanese first for Japanese, so that its own Latin letters and digits match its characters; Chinese shares
    // the ideographs until it gets a face of its own.
    if (language == SystemLanguage::Japanese || language == SystemLanguage::Chinese ||
        language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional) {
        return {Face::Japanese, Face::Latin};
    }
    return {Face::Latin, Face::Japanese};
}

std::vector<TextPainter::Face> TextPainter::UsableChain(SystemLanguage language) {
    if (!japaneseChecked) {
        japaneseChecked = true;
        // Probed once at a small size. Without this face the chain is Latin alone, so it is never
        // empty and Lay may take its front.
        japaneseOk = Font(Face::Japanese, false, false, 16) != nullptr;
        if (!japaneseOk) {
            Log::Warning("Render: cannot open the Japanese font " + std::string(kJapaneseFont) + " (" + TTF_GetError() +
                         "); Japanese texts show empty boxes. Install fonts-ipafont-gothic.");
        }
    }
    std::vector<Face> chain = FontChain(language);
    if (!japaneseOk) std::erase(chain, Face::Japanese);
    return chain;
}

// Style is state of the SDL_ttf font object, so each mix of face, bold, italic and size has its
// own entry. A failed open is not stored and will be tried again on the next call.
TTF_Font* TextPainter::Font(Face face, bool bold, bool italic, int pixels) {
    auto key = std::make_tuple(face, bold, italic, pixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (fonts.size() >= kFontLimit) fonts.clear();  // sizes in flux (a text growing in a tween): start over
    const bool boldFile = bold && face == Face::Latin;
    const std::string_view file = face == Face::Japanese ? kJapaneseFont : boldFile ? kBoldFont : kRegularFont;
    FontPtr font = OpenFont(std::string(file), pixels);
    if (!font) return nullptr;
    // Bold is synthesised only where no bold file was chosen; otherwise the Latin bold would be
    // thickened twice.
    int style = (italic ? TTF_STYLE_ITALIC : 0) | (bold && !boldFile ? TTF_STYLE_BOLD : 0);
    if (style != 0) TTF_SetFontStyle(font.get(), style);
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    return (fonts[key] = std::move(font)).get();
}

std::shared_ptr<const Picture> TextPainter::Render(const Request& request) {
    if (request.text.empty() || !FontsAvailable()) return nullptr;
    std::string key = CacheKey(request);
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUse = frame;
        return it->second.picture;
    }
    // A null result is cached too, so a text of spaces alone is not laid out again each frame.
    auto picture = Lay(request);
    if (cache.size() >= kCacheLimit) {
        // Drop the older half at once rather than one entry per miss.
        std::vector<uint64_t> uses;
        for (auto& [k, e] : cache) uses.push_back(e.lastUse);
        // Puts the middle value in place without a full sort. Entries equal to it go as well, so
        // more than half can leave when many share a frame. This happens before the insert, so the
        // new picture stays.
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        uint64_t median = uses[uses.size() / 2];
        std::erase_if(cache, [&](const auto& item) { return item.second.lastUse <= median; });
    }
    cache[key] = {picture, frame};
    return picture;
}

void TextPainter::EndFrame() {
    ++frame;
    // Scans once in 60 frames. An entry last used at frame 10 survives the scan at 300 (age 290)
    // and leaves at 360 (age 350).
    if (frame % 60 != 0) return;
    std::erase_if(cache, [&](const auto& item) { return frame - item.second.lastUse > kForgetAfterFrames; });
}

std::shared_ptr<const Picture> TextPainter::Lay(const Request& request) {
    bool bold = request.style == FontStyle::Bold || request.style == FontStyle::BoldAndItalic;
    bool italic = request.style == FontStyle::Italic || request.style == FontStyle::BoldAndItalic;
    std::vector<StyledLine> styled = ParseStyledText(request.text, request.color, request.fontSize, bold, italic);
    auto pixelsOf = [&](float size) {
        // Canvas units to whole pixels: size 32 at 1.5 pixels per unit opens the font at 48.
        return std::clamp(static_cast<int>(std::lround(size * request.pixelsPerUnit)), 1, 512);
    };
    const std::vector<Face> chain = UsableChain(request.language);
    TTF_Font* baseFont = Font(chain.front(), bold, italic, pixelsOf(request.fontSize));
    if (!baseFont) return nullptr;

    std::vector<Line> lines;
    bool anything = false;
    for (const StyledLine& runs : styled) {
        lines.emplace_back();
        for (const TextRun& run : runs) {
            std::vector<TTF_Font*> faces;
            for (Face face : chain) {
                if (TTF_Font* font = Font(face, run.bold, run.italic, pixelsOf(run.size))) faces.push_back(font);
            }
            if (faces.empty()) continue;
            // Each character in the first face that has it; spaces stay with the face before them.
            auto pieces = [&](const Token& token) {
                std::vector<Piece> out;
                for (size_t at = 0; at < token.text.size();) {
                    const size_t from = at;
                    const char32_t c = NextCodePoint(token.text, at);
                    TTF_Font* font = !out.empty() && c == ' ' ? out.back().font : nullptr;
                    for (size_t f = 0; !font && f < faces.size(); ++f) {
                        if (TTF_GlyphIsProvided32(faces[f], static_cast<Uint32>(c))) font = faces[f];
                    }
                    if (!font) {
                        // Counted when a text is laid out, so a cached picture does not add to it
                        // on later frames. The first face then draws its placeholder.
                        ++missingGlyphs;
                        font = faces.front();
                    }
                    if (out.empty() || out.back().font != font) out.push_back({"", &run, font});
                    out.back().text.append(token.text, from, at - from);
                }
                return out;
            };
            for (const Token& token : Tokens(run.text)) {
                std::vector<Piece> parts = pieces(token);
                int width = 0;
                for (const Piece& p : parts) width += Measure(p.font, p.text);
                Line* line = &lines.back();
                // With a width of 100, a line at 80 and a word of 30, the word moves down. A token
                // wider than the limit stays whole on a line of its own, and spaces never cause a
                // break, as trailing ones are trimmed later.
                if (!token.space && request.wrapWidth > 0 && !line->pieces.empty() &&
                    line->width + width > request.wrapWidth) {
                    lines.emplace_back();
                    // Taken again because growing the vector may move its lines.
                    line = &lines.back();
                }
                // When wrapping, spaces that would open a line after the first are dropped; the
                // first line keeps its indent.
                if (token.space && line->pieces.empty() && lines.size() > 1 && request.wrapWidth > 0) continue;
                for (Piece& part : parts) {
                    if (!line->pieces.empty() && line->pieces.back().run == &run &&
                        line->pieces.back().font == part.font) {
                        line->pieces.back().text += part.text;
                    } else {
                        line->pieces.push_back(std::move(part));
                    }
                }
                line->width = 0;
                // Measured again from the joined pieces, since kerning can make a joined text
                // differ in width from the sum of its parts.
                for (const Piece& p : line->pieces) line->width += Measure(p.font, p.text);
            }
        }
    }

    int totalWidth = 1, totalHeight = 0;
    for (Line& line : lines) {
        // A space where a line broke is not part of it: the line keeps to its width, and aligns by its letters.
        while (!line.pieces.empty()) {
            std::string& last = line.pieces.back().text;
            // For a piece of spaces alone the search gives npos, and npos + 1 wraps to 0, so the
            // whole piece is erased.
            last.erase(last.find_last_not_of(' ') + 1);
            // A sole piece is kept even when empty, so that its font still sets the line's height.
            if (!last.empty() || line.pieces.size() == 1) break;
            line.pieces.pop_back();
        }
        line.width = 0;
        int descent = 0;
        // An empty line takes its height from the base font. The first piece resets both values,
        // so a line of small text is not held to the base height.
        line.ascent = TTF_FontAscent(baseFont);
        line.height = TTF_FontLineSkip(baseFont);
        bool first = true;
        for (const Piece& p : line.pieces) {
            line.width += Measure(p.font, p.text);
            if (first) line.ascent = 0, line.height = 0;
            first = false;
            line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
            // SDL_ttf gives the descent as a negative number below the baseline.
            descent = std::max(descent, -TTF_FontDescent(p.font));
            line.height = std::max(line.height, TTF_FontLineSkip(p.font));
            if (p.text.find_first_not_of(' ') != std::string::npos) anything = true;
        }
        // Ascent and descent may come from different fonts: 40 from one and 12 from another need
        // 52, even if neither line skip is above 48.
        line.height = std::max(line.height, line.ascent + descent);
        totalWidth = std::max(totalWidth, line.width);
        totalHeight += line.height;
    }
    if (!anything) return nullptr;

    raster::PixelBuffer buffer(totalWidth, std::max(1, totalHeight));
    int top = 0;
    for (const Line& line : lines) {
        // In a block 200 wide, a centred line of 150 starts at 25. Rounding keeps it on a whole
        // pixel.
        float x = std::round(request.alignX * static_cast<float>(totalWidth - line.width));
        int baseline = top + line.ascent;
        for (const Piece& p : line.pieces) {
            // Spaces alone have nothing to draw and only move the pen.
            if (p.text.find_first_not_of(' ') == std::string::npos) {
                x += static_cast<float>(Measure(p.font, p.text));
                continue;
            }
            SDL_Color c{Channel(p.run->color.r), Channel(p.run->color.g), Channel(p.run->color.b),
                        Channel(p.run->color.a)};
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c));
            if (!glyphs) continue;
            // A glyph surface has its baseline one font ascent below its top, so a piece with
            // ascent 25 on a line with ascent 40 starts 15 pixels lower and mixed sizes share the
            // baseline.
            float y = static_cast<float>(baseline - TTF_FontAscent(p.font));
            raster::DrawSurface(buffer, glyphs.get(),
                                {x, y, static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)}, false,
                                Color::Clear());
            x += static_cast<float>(glyphs->w);
        }
        top += line.height;
    }
    auto picture = std::make_shared<Picture>();
    picture->surface = buffer.ToSurface();
    if (!picture->surface) return nullptr;
    picture->width = picture->surface->w;
    picture->height = picture->surface->h;
    picture->serial = Picture::NextSerial();
    return picture;
}

}  // namespace engine
