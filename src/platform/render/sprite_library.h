#pragma once
// The game's pictures by sprite id ("Ingredient/Egg", "Customer/Happy", "Cooker/Pan/Burnt",
// "UI/Button/Green"). Each id has a description (content/art/sprites.json) drawn from code: a background
// shape with colours, an optional emoji glyph from the Noto Color Emoji font scaled into it, and an
// optional small badge in a corner (a flame on something burnt). Pictures are rasterised at the pixel
// size they are drawn at and cached by (id, size). An id that has no description draws a magenta
// placeholder box and logs one warning.
//
// A description (every field but "id" optional):
//   {"id": "Ingredient/Egg", "background": "circle", "color": "#FFE8A0", "emoji": "1F95A"}
//   "background":  "none" | "roundedRect" | "circle" | "pill" | "panel" | "ring"
//   "color", "border": "#RRGGBB" or "#RRGGBBAA"; "borderWidth", "radius", "thickness": fractions of
//   the shorter side; "shade": 0..1, lighter top and darker bottom;
//   "emoji": code points in hex, joined by '-' for sequences ("1F9D1-200D-1F373");
//   "emojiScale": fraction of the shorter side; "emojiOffset": [x, y] fractions, y up; "mirror": bool;
//   "tint": the glyph's colours mixed towards this colour by its alpha (burnt food, raw food);
//   "badge": a description without id (and without its own badge) plus "corner" ("upperRight",
//   "upperLeft", "lowerRight", "lowerLeft", "center") and "scale" (fraction of the shorter side);
//   "size": [width, height], the natural size in pixels (100 x 100 by default).

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/picture.h"
#include "platform/render/sdl_handles.h"

namespace engine {

namespace raster {
class PixelBuffer;
}

class SpriteLibrary {
public:
    static constexpr std::string_view kDefaultFile = "art/sprites.json";
    static constexpr std::string_view kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    // The colour font holds bitmaps of this size only; glyphs are scaled from it.
    static constexpr int kEmojiBitmapSize = 109;
    static constexpr size_t kDefaultCacheLimit = 1024;

    SpriteLibrary();
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Adds the descriptions of a sprites document ({"sprites": [...]}). Bad entries and fields get a
    // warning naming the source and the id and are skipped; a second entry of an id replaces the first.
    // Returns how many entries were taken.
    int LoadText(std::string_view json, std::string_view source);
    // The game's sprites file in the content folder; false with an error line when it is missing.
    bool LoadDefault();

    bool Has(std::string_view id) const;
    std::vector<std::string> Ids() const;
    // In pixels; the placeholder's for an unknown id.
    Vec2 NaturalSize(std::string_view id) const;

    // The picture of id at width x height pixels (at least 1 x 1), its colours multiplied by tint (an
    // image's colour baked in, so that drawing it needs no modulation per pixel); drawn once per size and
    // tint and then cached. The placeholder is never tinted.
    std::shared_ptr<const Picture> Get(std::string_view id, int width, int height, Rgba8 tint = {255, 255, 255, 255});

    // While on, Get returns null for a described picture it has not drawn yet and keeps it for
    // RasteriseDeferred: a scene's first frame, with every picture new, draws them side by side instead of
    // one after another.
    void DeferMisses(bool on) { deferMisses = on; }
    // Draws the pictures Get left since, on a few threads, and caches them in the order asked; returns how many.
    size_t RasteriseDeferred();

    size_t CachedCount() const { return cache.size(); }
    // The least recently used pictures are dropped beyond this many.
    void SetCacheLimit(size_t pictures);
    // False (with one error line) when the emoji font cannot be opened: pictures are drawn without glyphs.
    bool EmojiFontAvailable();
    // Whether the font has a picture for the emoji text of a description ("1F95A").
    bool HasEmojiGlyph(std::string_view emoji);

    struct Description;

private:
    struct CacheEntry {
        std::shared_ptr<const Picture> picture;
        std::list<std::string>::iterator use;
    };

    struct Deferred {
        std::string key;
        const Description* description;
        int width, height;
        Rgba8 tint;
    };

    SurfacePtr Rasterise(const Description& description, int width, int height, Rgba8 tint);
    // Rows [top, top + BandRows) of a picture into its surface; bands of one picture can be drawn side by side.
    void PaintBand(const Description& description, Rgba8 tint, SDL_Surface& surface, int top);
    static int BandRows(int width);
    // Touches only the buffer and glyphs already read (see ReadGlyphs), so pictures can be painted in parallel.
    void Paint(const Description& description, raster::PixelBuffer& buffer);
    // The glyphs of these pictures not read yet, read side by side, each thread with a font of its own.
    void ReadGlyphs(const std::vector<Deferred>& pictures);
    SDL_Surface* Glyph(const std::string& emoji);
    static SurfacePtr RenderGlyph(TTF_Font* font, const std::string& emoji);
    // Without its serial yet; safe off the main thread.
    static std::shared_ptr<Picture> MakePicture(SurfacePtr surface, bool placeholder);
    std::shared_ptr<const Picture> Remember(std::string key, std::shared_ptr<Picture> picture);

    std::map<std::string, std::unique_ptr<Description>, std::less<>> descriptions;
    std::unordered_map<std::string, CacheEntry> cache;
    std::list<std::string> recentUse;  // most recent first
    size_t cacheLimit = kDefaultCacheLimit;
    std::set<std::string, std::less<>> warnedIds;
    std::set<std::string> warnedGlyphs;
    bool deferMisses = false;
    std::vector<Deferred> deferred;
    std::set<std::string, std::less<>> deferredKeys;

    std::unique_ptr<TtfLibrary> ttf;
    FontPtr emojiFont;
    bool emojiFontTried = false;
    std::map<std::string, SurfacePtr> glyphs;
    std::vector<FontPtr> workerFonts;  // further copies of the emoji font, one per thread reading glyphs
};

}  // namespace engine
