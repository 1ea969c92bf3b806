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
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/picture.h"
#include "platform/render/sdl_handles.h"

namespace engine {

namespace raster {
class PixelBuffer;
}
class WorkerPool;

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
    std::shared_ptr<const Picture> Get(std::string_view id, int width, int height, Rgba8 tint = {255, 255, 255, 255},
                                       size_t* held = nullptr);

    // While on, Get returns null for a described picture it has not drawn yet and keeps it for
    // RasteriseDeferred (its number among the held pictures in *held): a scene's first frame, with every picture
    // new, draws them side by side instead of one after another.
    void DeferMisses(bool on) { deferMisses = on; }
    size_t HeldCount() const { return deferred.size(); }
    // The size a held picture is drawn at.
    std::pair<int, int> HeldSize(size_t held) const;
    // Draws the pictures Get left since, on a few threads, and caches them in the order asked; returns how many.
    size_t RasteriseDeferred();

    // What the frame needs of a held picture: the whole picture now, or only some of its rows now and the whole
    // picture drawn on a pool thread while the frames go on (nothing now when no rows are asked: nothing shows it).
    struct Need {
        bool now = true;
        std::vector<Picture::Span> rows;
    };
    struct Drawn {
        std::shared_ptr<const Picture> whole;  // when drawn now
        // The rows asked, each a picture of the whole width that starts at its first row, in the order asked.
        std::vector<std::pair<int, std::shared_ptr<const Picture>>> strips;
    };
    // As RasteriseDeferred, with a need for each held picture; the pictures of this frame by held number.
    std::vector<Drawn> RasteriseDeferred(const std::vector<Need>& needs);
    // Caches the pictures the pool has finished since the last call and returns them.
    std::vector<std::shared_ptr<const Picture>> TakeFinished();
    // Waits for the pictures on the pool, or draws them here where no thread has started them yet (a test that
    // wants the pool's pictures ready; TakeFinished then returns them).
    void FinishDrawing();
    // Pictures are painted in bands of this many rows for a picture that wide: strips of whole bands cost no more.
    static int BandRows(int width);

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
        std::shared_ptr<const Description> description;
        int width, height;
        Rgba8 tint;
    };
    // A picture being drawn on a pool thread.
    struct Job;
    // Where painting finds the glyphs of emoji texts (null: drawn without).
    using GlyphLookup = std::function<SDL_Surface*(const std::string& emoji)>;
    // The longest opaque run of each row of a picture.
    using RowRuns = std::vector<Picture::Span>;

    SurfacePtr Rasterise(const Description& description, int width, int height, Rgba8 tint, RowRuns& runs);
    // Rows [top, top + BandRows) of a width x height picture into a surface that holds its rows from firstRow on,
    // noting the rows' opaque runs; bands of one picture can be drawn side by side.
    static void PaintBand(const Description& description, Rgba8 tint, const GlyphLookup& glyphs, SDL_Surface& surface,
                          int height, int top, int firstRow, RowRuns& runs);
    // Touches only the buffer and what the lookup gives, so pictures can be painted in parallel.
    static void Paint(const Description& description, raster::PixelBuffer& buffer, const GlyphLookup& glyphs);
    // The glyphs of these pictures not read yet, read side by side, each thread with a font of its own.
    void ReadGlyphs(const std::vector<const Description*>& pictures);
    // Calls read for each emoji of the picture and its badges that the font has and nobody read yet, once over all
    // calls with one `seen`; an emoji the font lacks is remembered as missing.
    void ForGlyphsToRead(const Description& picture, std::set<std::string_view>& seen,
                         const std::function<void(const std::string& emoji)>& read);
    // The emoji font a pool worker reads with (0: the calling thread's).
    TTF_Font* FontFor(size_t worker) const;
    SDL_Surface* Glyph(const std::string& emoji);
    static SurfacePtr RenderGlyph(TTF_Font* font, const std::string& emoji);
    // Without its serial yet; safe off the main thread. The runs are of the picture's rows from firstRow on (a strip
    // of a larger picture); the surface is scanned where they are not given.
    static std::shared_ptr<Picture> MakePicture(SurfacePtr surface, bool placeholder, const RowRuns& runs,
                                                int firstRow = 0);
    std::shared_ptr<const Picture> Remember(std::string key, std::shared_ptr<Picture> picture);
    // The pool, made at the first need with a copy of the emoji font for each of its threads.
    WorkerPool& Pool();
    // Hands a held picture to the pool unless it is there already.
    void DrawLater(const Deferred& picture);
    // Takes a picture back from the pool, to be drawn now.
    void Reclaim(const std::string& key);
    void CollectFinished();
    // Leaves a picture to its pool thread, which draws it for nothing if it has started.
    void Drop(const std::shared_ptr<Job>& job);

    std::map<std::string, std::shared_ptr<const Description>, std::less<>> descriptions;
    std::unordered_map<std::string, CacheEntry> cache;
    std::list<std::string> recentUse;  // most recent first
    size_t cacheLimit = kDefaultCacheLimit;
    std::set<std::string, std::less<>> warnedIds;
    std::set<std::string> warnedGlyphs;
    bool deferMisses = false;
    std::vector<Deferred> deferred;
    std::unordered_map<std::string, size_t> deferredKeys;  // their places in `deferred`

    std::unique_ptr<TtfLibrary> ttf;
    FontPtr emojiFont;
    bool emojiFontTried = false;
    std::map<std::string, SurfacePtr> glyphs;  // never erased: painting on the pool holds their surfaces
    std::vector<FontPtr> workerFonts;          // further copies of the emoji font, one per pool thread
    std::unordered_map<std::string, std::shared_ptr<Job>> drawing;  // on the pool, by cache key
    std::vector<std::shared_ptr<Job>> dropped;
    // Rows drawn now of pictures still on the pool, by cache key, then first row.
    std::unordered_map<std::string, std::map<std::pair<int, int>, std::shared_ptr<const Picture>>> strips;
    std::vector<std::shared_ptr<const Picture>> finished;  // since TakeFinished
    // Last, so that its threads are joined before what they use goes.
    std::unique_ptr<WorkerPool> pool;
};

}  // namespace engine
