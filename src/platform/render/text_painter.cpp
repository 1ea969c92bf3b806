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

constexpr uint64_t kForgetAfterFrames = 300;
constexpr size_t kCacheLimit = 768;
constexpr size_t kFontLimit = 48;

struct Piece {
    std::string text;
    const TextRun* run = nullptr;
    TTF_Font* font = nullptr;
};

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

std::string CacheKey(const TextPainter::Request& r) {
    std::string key(r.text);
    key += '\x1f';
    key += std::to_string(std::lround(r.fontSize * 100)) + ',' + std::to_string(std::lround(r.pixelsPerUnit * 10000)) +
           ',' + std::to_string(Channel(r.color.r)) + ',' + std::to_string(Channel(r.color.g)) + ',' +
           std::to_string(Channel(r.color.b)) + ',' + std::to_string(static_cast<int>(r.style)) + ',' +
           std::to_string(std::lround(r.wrapWidth)) + ',' + std::to_string(std::lround(r.alignX * 2));
    return key;
}

}  // namespace

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() {
    fonts.clear();
}

bool TextPainter::FontsAvailable() {
    if (!fontsChecked) {
        fontsChecked = true;
        ttf = std::make_unique<TtfLibrary>();
        fontsOk = ttf->Ready() && Font(false, false, 16) && Font(true, false, 16);
        if (!fontsOk) {
            Log::Error("Render: cannot open the fonts " + std::string(kRegularFont) + " and " + std::string(kBoldFont) +
                       " (" + TTF_GetError() + "); texts are not drawn. Install fonts-dejavu-core.");
        }
    }
    return fontsOk;
}

TTF_Font* TextPainter::Font(bool bold, bool italic, int pixels) {
    auto key = std::make_tuple(bold, italic, pixels);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    if (fonts.size() >= kFontLimit) fonts.clear();  // sizes in flux (a text growing in a tween): start over
    FontPtr font(TTF_OpenFont(std::string(bold ? kBoldFont : kRegularFont).c_str(), pixels));
    if (!font) return nullptr;
    if (italic) TTF_SetFontStyle(font.get(), TTF_STYLE_ITALIC);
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
    auto picture = Lay(request);
    if (cache.size() >= kCacheLimit) {
        // Drop the older half at once rather than one entry per miss.
        std::vector<uint64_t> uses;
        for (auto& [k, e] : cache) uses.push_back(e.lastUse);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        uint64_t median = uses[uses.size() / 2];
        std::erase_if(cache, [&](const auto& item) { return item.second.lastUse <= median; });
    }
    cache[key] = {picture, frame};
    return picture;
}

void TextPainter::EndFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    std::erase_if(cache, [&](const auto& item) { return frame - item.second.lastUse > kForgetAfterFrames; });
}

std::shared_ptr<const Picture> TextPainter::Lay(const Request& request) {
    bool bold = request.style == FontStyle::Bold || request.style == FontStyle::BoldAndItalic;
    bool italic = request.style == FontStyle::Italic || request.style == FontStyle::BoldAndItalic;
    std::vector<StyledLine> styled = ParseStyledText(request.text, request.color, request.fontSize, bold, italic);
    auto pixelsOf = [&](float size) {
        return std::clamp(static_cast<int>(std::lround(size * request.pixelsPerUnit)), 1, 512);
    };
    TTF_Font* baseFont = Font(bold, italic, pixelsOf(request.fontSize));
    if (!baseFont) return nullptr;

    std::vector<Line> lines;
    bool anything = false;
    for (const StyledLine& runs : styled) {
        lines.emplace_back();
        for (const TextRun& run : runs) {
            TTF_Font* font = Font(run.bold, run.italic, pixelsOf(run.size));
            if (!font) continue;
            // Words and the spaces between them, so that a line can break at a space.
            for (size_t i = 0; i < run.text.size();) {
                bool space = run.text[i] == ' ';
                size_t end = i;
                while (end < run.text.size() && (run.text[end] == ' ') == space) ++end;
                std::string token = run.text.substr(i, end - i);
                i = end;
                Line* line = &lines.back();
                if (!space && request.wrapWidth > 0 && !line->pieces.empty() &&
                    line->width + Measure(font, token) > request.wrapWidth) {
                    lines.emplace_back();
                    line = &lines.back();
                }
                if (space && line->pieces.empty() && lines.size() > 1 && request.wrapWidth > 0) continue;
                if (!line->pieces.empty() && line->pieces.back().run == &run) {
                    line->pieces.back().text += token;
                } else {
                    line->pieces.push_back({token, &run, font});
                }
                line->width = 0;
                for (const Piece& p : line->pieces) line->width += Measure(p.font, p.text);
            }
        }
    }

    int totalWidth = 1, totalHeight = 0;
    for (Line& line : lines) {
        if (!line.pieces.empty() && request.alignX > 0) {
            std::string& last = line.pieces.back().text;
            last.erase(last.find_last_not_of(' ') + 1);
        }
        line.width = 0;
        int descent = 0;
        line.ascent = TTF_FontAscent(baseFont);
        line.height = TTF_FontLineSkip(baseFont);
        bool first = true;
        for (const Piece& p : line.pieces) {
            line.width += Measure(p.font, p.text);
            if (first) line.ascent = 0, line.height = 0;
            first = false;
            line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
            descent = std::max(descent, -TTF_FontDescent(p.font));
            line.height = std::max(line.height, TTF_FontLineSkip(p.font));
            if (p.text.find_first_not_of(' ') != std::string::npos) anything = true;
        }
        line.height = std::max(line.height, line.ascent + descent);
        totalWidth = std::max(totalWidth, line.width);
        totalHeight += line.height;
    }
    if (!anything) return nullptr;

    raster::PixelBuffer buffer(totalWidth, std::max(1, totalHeight));
    int top = 0;
    for (const Line& line : lines) {
        float x = std::round(request.alignX * static_cast<float>(totalWidth - line.width));
        int baseline = top + line.ascent;
        for (const Piece& p : line.pieces) {
            if (p.text.find_first_not_of(' ') == std::string::npos) {
                x += static_cast<float>(Measure(p.font, p.text));
                continue;
            }
            SDL_Color c{Channel(p.run->color.r), Channel(p.run->color.g), Channel(p.run->color.b),
                        Channel(p.run->color.a)};
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c));
            if (!glyphs) continue;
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
