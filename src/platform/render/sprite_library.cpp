// Sprite descriptions from JSON, their rasterisation from shapes and emoji glyphs, and the picture cache.
#include "platform/render/sprite_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/device/json_io.h"
#include "platform/device/log.h"
#include "platform/engine/resources.h"
#include "platform/render/raster.h"
#include "platform/render/styled_text.h"
#include "platform/render/worker_pool.h"

namespace engine {

using nlohmann::json;

// Optional fields mean "not given": Paint picks their default by shape, so a panel and a circle
// without a radius come out differently. A badge is itself a Description, one level deep, since
// the reader refuses a badge inside a badge; corner and badgeScale matter only there.
struct SpriteLibrary::Description {
    raster::Shape shape = raster::Shape::None;
    Color color = Color::White();
    std::optional<Color> border;
    std::optional<float> borderWidth;
    std::optional<float> radius;
    float thickness = 0.15f;
    float shade = 0;
    std::string emoji;  // as written
    std::optional<float> emojiScale;
    Vec2 emojiOffset;
    bool mirror = false;
    Color tint = Color::Clear();
    Vec2 size{100, 100};
    std::unique_ptr<Description> badge;
    std::string corner = "upperRight";
    float badgeScale = 0.42f;
};

// One picture drawn on the pool for later. The main thread fills it before posting and then leaves
// everything but the two flags alone until done is set, so the other fields need no lock.
struct SpriteLibrary::Job {
    Deferred picture;
    // Glyphs read before it was handed over (null: none in the font), and those its thread reads.
    std::map<std::string, SDL_Surface*> known;
    std::vector<std::string> toRead;
    // Written on the pool thread before `done`, read on the main thread after it.
    std::map<std::string, SurfacePtr> read;
    // One entry for each of toRead, in the same order; empty where the glyph was read. The main
    // thread logs them when it collects the job.
    std::vector<std::string> errors;
    SurfacePtr surface;
    RowRuns runs;
    std::atomic<bool> claimed{false};  // by the pool thread that draws it, or by the main thread taking it back
    std::atomic<bool> done{false};
};

namespace {

constexpr Color kPlaceholderFill{1, 0, 1, 1};
constexpr Color kPlaceholderBorder{0.1f, 0, 0.1f, 1};

// Matches exactly, case included; nothing for an unknown name, so that the reader can report it
// and keep the default shape.
std::optional<raster::Shape> ShapeNamed(std::string_view name) {
    if (name == "none") return raster::Shape::None;
    if (name == "roundedRect") return raster::Shape::RoundedRect;
    if (name == "circle") return raster::Shape::Circle;
    if (name == "pill") return raster::Shape::Pill;
    if (name == "panel") return raster::Shape::Panel;
    if (name == "ring") return raster::Shape::Ring;
    return std::nullopt;
}

bool IsCorner(std::string_view c) {
    return c == "upperRight" || c == "upperLeft" || c == "lowerRight" || c == "lowerLeft" || c == "center";
}

// Code points of "1F468-200D-1F373" (separators '-' or ' '); nothing when a part is not hex.
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find_first_of("- ", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(i, end - i);
        // Six hex digits are enough for the highest code point, 10FFFF, and keep value from
        // overflowing. An empty part comes from a leading or doubled separator and fails the whole
        // text; one trailing separator passes, because the loop ends before it would look for
        // another part.
        if (part.empty() || part.size() > 6) return std::nullopt;
        char32_t value = 0;
        for (char c : part) {
            int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                    : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        if (value > 0x10FFFF) return std::nullopt;
        points.push_back(value);
        i = end + 1;
    }
    if (points.empty()) return std::nullopt;
    return points;
}

// Adds one code point as one to four UTF-8 bytes. U+1F373 takes the last branch and becomes F0 9F
// 8D B3.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one description's fields; each bad field is reported and keeps its default.
class DescriptionReader {
public:
    DescriptionReader(std::string_view source, std::string id) : source(source), id(std::move(id)) {}

    // Calls itself once for a badge, with isBadge set. That flag decides which keys are known: id,
    // size and badge belong to the sprite alone, corner and scale to the badge alone, and a key in
    // the wrong place is reported as unknown.
    void Read(const json& entry, SpriteLibrary::Description& d, bool isBadge) {
        for (auto& [key, value] : entry.items()) {
            if (key == "id" && !isBadge) continue;
            if (key == "background") {
                if (auto shape = value.is_string() ? ShapeNamed(value.get<std::string>()) : std::nullopt) {
                    d.shape = *shape;
                } else {
                    Bad(key, "is not one of none, roundedRect, circle, pill, panel, ring");
                }
            } else if (key == "color") {
                ReadColor(key, value, d.color);
            } else if (key == "border") {
                // Read into a local first, so that a bad colour leaves border unset and Paint
                // still chooses the edge by itself.
                Color c;
                if (ReadColor(key, value, c)) d.border = c;
            } else if (key == "tint") {
                ReadColor(key, value, d.tint);
            } else if (key == "borderWidth") {
                float f;
                if (ReadFraction(key, value, 0, 0.5f, f)) d.borderWidth = f;
            } else if (key == "radius") {
                float f;
                if (ReadFraction(key, value, 0, 0.5f, f)) d.radius = f;
            } else if (key == "thickness") {
                ReadFraction(key, value, 0, 0.5f, d.thickness);
            } else if (key == "shade") {
                ReadFraction(key, value, 0, 1, d.shade);
            } else if (key == "emoji") {
                if (value.is_string() && CodePoints(value.get<std::string>())) {
                    d.emoji = value.get<std::string>();
                } else {
                    Bad(key, "must be hex code points such as \"1F95A\" or \"1F9D1-200D-1F373\"");
                }
            } else if (key == "emojiScale") {
                float f;
                if (ReadFraction(key, value, 0.05f, 2, f)) d.emojiScale = f;
            } else if (key == "emojiOffset") {
                ReadPair(key, value, -1, 1, d.emojiOffset);
            } else if (key == "mirror") {
                if (value.is_boolean()) {
                    d.mirror = value.get<bool>();
                } else {
                    Bad(key, "must be true or false");
                }
            } else if (key == "size" && !isBadge) {
                ReadPair(key, value, 1, 4096, d.size);
            } else if (key == "badge" && !isBadge) {
                if (!value.is_object()) {
                    Bad(key, "must be an object");
                    continue;
                }
                // Attached before its fields are read: a badge with bad fields is still drawn,
                // with defaults in their place.
                d.badge = std::make_unique<SpriteLibrary::Description>();
                Read(value, *d.badge, true);
            } else if (key == "corner" && isBadge) {
                if (value.is_string() && IsCorner(value.get<std::string>())) {
                    d.corner = value.get<std::string>();
                } else {
                    Bad(key, "is not one of upperRight, upperLeft, lowerRight, lowerLeft, center");
                }
            } else if (key == "scale" && isBadge) {
                ReadFraction(key, value, 0.05f, 1, d.badgeScale);
            } else {
                Bad(key, "is not a field of a sprite" + std::string(isBadge ? " badge" : ""));
            }
        }
    }

private:
    void Bad(std::string_view field, std::string_view why) {
        Log::Warning("Sprites " + std::string(source) + ": '" + id + "' field '" + std::string(field) + "' " +
                     std::string(why) + "; ignored.");
    }
    bool ReadColor(std::string_view key, const json& value, Color& out) {
        if (auto c = value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt) {
            out = *c;
            return true;
        }
        Bad(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    // Writes out only on success, which is what lets Read pass a field that already holds its
    // default.
    bool ReadFraction(std::string_view key, const json& value, float lo, float hi, float& out) {
        if (value.is_number() && value.get<double>() >= lo && value.get<double>() <= hi) {
            out = value.get<float>();
            return true;
        }
        Bad(key, "must be a number from " + FormatShort(lo) + " to " + FormatShort(hi));
        return false;
    }
    bool ReadPair(std::string_view key, const json& value, float lo, float hi, Vec2& out) {
        if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
            float x = value[0].get<float>(), y = value[1].get<float>();
            if (x >= lo && x <= hi && y >= lo && y <= hi) {
                out = {x, y};
                return true;
            }
        }
        Bad(key, "must be two numbers from " + FormatShort(lo) + " to " + FormatShort(hi));
        return false;
    }
    // For the messages only: to_string gives six decimals, so 0.5 arrives as "0.500000" and leaves
    // as "0.5", and 4096 loses its zeros and then the bare point.
    static std::string FormatShort(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    }

    // Only a view: the text it points to must outlive the reader. LoadText keeps a reader just for
    // the one Read call.
    std::string_view source;
    std::string id;
};

// The line break ends the id, so that LoadText can find every size and tint of a sprite by prefix.
// An "egg" of 64 by 32 tinted red has the key "egg", a line break, then "64x32*255,0,0". Untinted
// pictures leave the tint out; the caller must have set alpha to 255, for it counts in that
// comparison.
std::string CacheKey(std::string_view id, int width, int height, Rgba8 tint) {
    std::string key = std::string(id) + '\n' + std::to_string(width) + 'x' + std::to_string(height);
    if (tint != Rgba8{255, 255, 255, 255})
        key += '*' + std::to_string(tint.r) + ',' + std::to_string(tint.g) + ',' + std::to_string(tint.b);
    return key;
}

}  // namespace

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

// Adds to what is already loaded: an id seen before, in this text or an earlier one, is replaced,
// and the others stay. Returns the number of entries taken, with a repeated id counted each time.
// A bad entry is skipped without stopping the rest.
int SpriteLibrary::LoadText(std::string_view text, std::string_view source) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) {
        Log::Error("Sprites " + std::string(source) + ": not valid JSON (" + parsed.Error() + "); no sprites read.");
        return 0;
    }
    const json& doc = parsed.Value();
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::Error("Sprites " + std::string(source) + ": the file must be an object with a \"sprites\" array.");
        return 0;
    }
    int taken = 0;
    const json& list = doc["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty()) {
            Log::Warning("Sprites " + std::string(source) + ": entry " + std::to_string(i) +
                         " has no text \"id\"; skipped.");
            continue;
        }
        std::string id = entry["id"].get<std::string>();
        // Shared, because a picture put off or being drawn on the pool holds on to the description
        // it was asked with, even after this id gets a new one.
        auto description = std::make_shared<Description>();
        DescriptionReader(source, id).Read(entry, *description, false);
        // Pictures already drawn from an older description of this id are stale now.
        const std::string prefix = id + '\n';  // the start of every cache key of this id
        const auto ofId = [&](const std::string& key) { return key.starts_with(prefix); };
        // The cache entry and its place in recentUse must go together, or a later eviction would
        // look up a key that is gone. Placeholders drawn while the id was unknown have the same
        // prefix and go too.
        std::erase_if(cache, [&](const auto& item) {
            if (!ofId(item.first)) return false;
            recentUse.erase(item.second.use);
            return true;
        });
        for (auto it = drawing.begin(); it != drawing.end();) {
            bool stale = ofId(it->first);
            // Out of the drawing list, the job can no longer reach the cache, so a picture of the
            // old description cannot turn up after the new one is in place.
            if (stale) Drop(it->second);
            it = stale ? drawing.erase(it) : std::next(it);
        }
        std::erase_if(strips, [&](const auto& item) { return ofId(item.first); });
        warnedIds.erase(id);
        descriptions[id] = std::move(description);
        ++taken;
    }
    return taken;
}

// False also when the file was read but gave no usable sprite.
bool SpriteLibrary::LoadDefault() {
    auto text = Resources::LoadText(kDefaultFile);
    std::string path = (Resources::ContentRoot() / kDefaultFile).string();
    if (!text) {
        Log::Error("Sprites: cannot read " + path + "; every picture is drawn as a placeholder.");
        return false;
    }
    return LoadText(*text, path) > 0;
}

bool SpriteLibrary::Has(std::string_view id) const {
    return descriptions.find(id) != descriptions.end();
}

std::vector<std::string> SpriteLibrary::Ids() const {
    std::vector<std::string> ids;
    for (auto& [id, d] : descriptions) ids.push_back(id);
    return ids;
}

Vec2 SpriteLibrary::NaturalSize(std::string_view id) const {
    auto it = descriptions.find(id);
    return it == descriptions.end() ? Vec2{100, 100} : it->second->size;
}

// Evicts from the back of recentUse, the least recently used. The limit is at least 1, so the
// picture that Remember has just put in front survives its own call. Holders of an evicted picture
// keep it through their shared pointer.
void SpriteLibrary::SetCacheLimit(size_t pictures) {
    cacheLimit = std::max<size_t>(1, pictures);
    while (cache.size() > cacheLimit) {
        cache.erase(recentUse.back());
        recentUse.pop_back();
    }
}

// Tries the cache, then the placeholder for an unknown id, then a picture the pool has just
// finished. After that it either puts the picture off (null is returned and held receives its
// number) or draws it here and now.
std::shared_ptr<const Picture> SpriteLibrary::Get(std::string_view id, int width, int height, Rgba8 tint,
                                                  size_t* held) {
    // Clamped before the key is made, so that a size of 0 and a size of 1 share one picture.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    // Alpha plays no part in a library picture; setting it here lets calls that differ only in
    // alpha share one.
    tint.a = 255;
    std::string key = CacheKey(id, width, height, tint);
    if (auto it = cache.find(key); it != cache.end()) {
        // Splicing moves the list node without copying it, so the iterator stored in the cache
        // entry stays valid.
        recentUse.splice(recentUse.begin(), recentUse, it->second.use);
        return it->second.picture;
    }
    auto found = descriptions.find(id);
    if (found == descriptions.end()) {
        if (warnedIds.insert(std::string(id)).second)
            Log::Warning("Sprite '" + std::string(id) + "' is not in the sprite library; drawn as a placeholder.");
        // Drawn at once even while misses are put off. The border is 8% of the shorter side and at
        // least one pixel: 4 pixels for a picture of 100 by 50.
        raster::PixelBuffer buffer(width, height);
        float side = static_cast<float>(std::min(width, height));
        raster::ShapeStyle style{
            raster::Shape::RoundedRect, kPlaceholderFill, kPlaceholderBorder, std::max(1.0f, side * 0.08f), 0, 0, 0};
        raster::FillShape(buffer, style, {0, 0, static_cast<float>(width), static_cast<float>(height)});
        return Remember(std::move(key), MakePicture(buffer.ToSurface(), true, {}));
    }
    // A job that finished during this frame is used instead of being put off again. Collecting
    // takes in all finished jobs, and a small cache limit may push this one out again, hence the
    // second look in the cache.
    if (auto job = drawing.find(key); job != drawing.end() && job->second->done.load(std::memory_order_acquire)) {
        CollectFinished();
        if (auto it = cache.find(key); it != cache.end()) return it->second.picture;
    }
    if (deferMisses) {
        // A key asked for twice before the list is drawn gets the same number. The map holds its
        // own copy of the key, so moving the key into the list afterwards is fine.
        auto [at, added] = deferredKeys.emplace(key, deferred.size());
        if (added) deferred.push_back({std::move(key), found->second, width, height, tint});
        if (held) *held = at->second;
        return nullptr;
    }
    // This thread draws the picture now, so a pool job for the same key must be given up first, or
    // its result would be collected as a second one.
    Reclaim(key);
    RowRuns runs;
    SurfacePtr surface = Rasterise(*found->second, width, height, tint, runs);
    return Remember(std::move(key), MakePicture(std::move(surface), false, runs));
}

// Numbers are valid from Get until RasteriseDeferred takes the list; an unknown number gives 1 by
// 1, so that a caller dividing by the size never divides by zero.
std::pair<int, int> SpriteLibrary::HeldSize(size_t held) const {
    if (held >= deferred.size()) return {1, 1};
    return {deferred[held].width, deferred[held].height};
}

namespace {

// The pool's threads beside the main thread, which takes its share of a frame's pictures, and how many of them
// draw pictures for later at a time.
constexpr size_t kPoolThreads = 7;
constexpr size_t kLaterThreads = 2;

// The longest run of opaque pixels in each of the surface's rows, as the picture's rows from firstRow on.
void NoteRowRuns(const SDL_Surface& surface, int firstRow, int top, int bottom, std::vector<Picture::Span>& runs) {
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                      (y - firstRow) * surface.pitch);
        Picture::Span best, run;
        // With alphas 255, 255, 0, 255, 255, 255 the run 0 to 2 is best at first; the clear pixel
        // moves the start to 3, and the run 3 to 6 then wins. Of equally long runs the leftmost
        // stays.
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] >> 24) != 255) {
                run.from = x + 1;
                continue;
            }
            run.to = x + 1;
            if (run.to - run.from > best.to - best.from) best = run;
        }
        runs[static_cast<size_t>(y)] = best;
    }
}

// The rows whose every pixel is opaque (the longest stretch of them), and the columns opaque in every row.
void SetOpacity(Picture& picture, const std::vector<Picture::Span>& runs, int firstRow) {
    Picture::Span rows, stretch, columns{0, picture.width};
    for (int y = 0; y < picture.height; ++y) {
        const Picture::Span& run = runs[static_cast<size_t>(y + firstRow)];
        // The columns are narrowed row by row: runs of 2 to 9 and 4 to 12 leave 4 to 9. Only the
        // longest run of a row counts, so the result may be narrower than the truth but not wider,
        // which is the side to err on when it decides what may be left undrawn.
        columns = {std::max(columns.from, run.from), std::min(columns.to, run.to)};
        if (run.from == 0 && run.to == picture.width) {
            if (stretch.Empty()) stretch.from = y;
            stretch.to = y + 1;
            if (stretch.to - stretch.from > rows.to - rows.from) rows = stretch;
        } else {
            stretch = {};
        }
    }
    // Runs that do not overlap leave a start beyond the end; this makes it a plain empty span.
    if (columns.Empty()) columns = {};
    picture.opaqueRows = rows;
    picture.opaqueColumns = columns;
    picture.opaque = rows.from == 0 && rows.to == picture.height;
}

}  // namespace

WorkerPool& SpriteLibrary::Pool() {
    if (!pool) {
        // The system may report 0 processors when it cannot tell, hence the 1 before subtracting
        // the main thread. Four processors give 3 threads, sixteen give the limit of 7, and a
        // single one gives none.
        size_t threads = std::min<size_t>(kPoolThreads, std::max(1u, std::thread::hardware_concurrency()) - 1);
        // A font is used by one thread at a time; fonts are opened here, on this thread, as the font library asks.
        if (EmojiFontAvailable()) {
            while (workerFonts.size() < threads) {
                FontPtr font = OpenFont(std::string(kEmojiFont), kEmojiBitmapSize);
                if (!font) break;
                workerFonts.push_back(std::move(font));
            }
            // Where the emoji font exists, the pool gets no more threads than fonts could be
            // opened for.
            threads = workerFonts.size();
        }
        pool = std::make_unique<WorkerPool>(threads, kLaterThreads);
    }
    return *pool;
}

size_t SpriteLibrary::RasteriseDeferred() {
    if (deferred.empty()) return 0;  // most frames
    return RasteriseDeferred(std::vector<Need>(deferred.size())).size();
}

// The result has one entry for each held number, in the same order. A picture needed now comes
// back whole; any other is sent to the pool, and only the rows asked for come back, as strips.
// Glyphs are read first, then the bands are painted, and the cache is filled last, on this thread.
std::vector<SpriteLibrary::Drawn> SpriteLibrary::RasteriseDeferred(const std::vector<Need>& needs) {
    // Taking the list ends the life of the held numbers. The key map has to be cleared with it,
    // because its values are places in that list.
    std::vector<Deferred> work = std::move(deferred);
    deferred.clear();
    deferredKeys.clear();
    std::vector<Drawn> drawn(work.size());
    if (work.empty()) return drawn;
    // Each whole picture and each strip asked for now is cut into its bands, and the bands of all of them are shared
    // out, the largest pictures' first: one full-screen background alone would otherwise keep the others waiting.
    struct Piece {
        size_t picture;
        int top, rows;  // of the picture
        SurfacePtr surface;
        RowRuns runs;
    };
    std::vector<Piece> pieces;
    std::vector<const Description*> painted;
    for (size_t i = 0; i < work.size(); ++i) {
        const Deferred& d = work[i];
        Need need = i < needs.size() ? needs[i] : Need{};
        if (!need.now) {
            DrawLater(d);
            // Strips from earlier frames, kept while the whole picture is still on the pool. They
            // are reused only for exactly the same rows.
            auto& known = strips[d.key];
            for (Picture::Span rows : need.rows) {
                // For a picture 100 rows high, a need of rows 90 to 130 becomes 90 to 100. A span
                // that is reversed or empty after this is skipped.
                rows = {std::clamp(rows.from, 0, d.height - 1), std::clamp(rows.to, 1, d.height)};
                if (rows.Empty()) continue;
                if (auto it = known.find({rows.from, rows.to}); it != known.end()) {
                    drawn[i].strips.emplace_back(rows.from, it->second);
                    continue;
                }
                // The runs have room for every row of the picture, even for a strip, because
                // PaintBand numbers rows from the top of the picture and not of the strip.
                pieces.push_back({i, rows.from, rows.to - rows.from, CreateArgbSurface(d.width, rows.to - rows.from),
                                  RowRuns(static_cast<size_t>(d.height))});
            }
            if (!need.rows.empty()) painted.push_back(d.description.get());
            continue;
        }
        Reclaim(d.key);
        pieces.push_back(
            {i, 0, d.height, CreateArgbSurface(d.width, d.height), RowRuns(static_cast<size_t>(d.height))});
        painted.push_back(d.description.get());
    }
    // Painting then only reads the glyphs.
    ReadGlyphs(painted);
    struct Band {
        // Points into pieces, which must not grow once the bands are made.
        Piece* piece;
        int top;
    };
    std::vector<Band> bands;
    for (Piece& piece : pieces) {
        // Without memory for its surface a piece gets no bands; below, a whole picture then
        // becomes an empty one and a strip is left out.
        if (!piece.surface) continue;
        // The step must be the band height that PaintBand works out from the same width, or rows
        // would be skipped or painted twice.
        int step = BandRows(work[piece.picture].width);
        for (int top = piece.top; top < piece.top + piece.rows; top += step) bands.push_back({&piece, top});
    }
    std::stable_sort(bands.begin(), bands.end(), [&](const Band& a, const Band& b) {
        const Deferred &pa = work[a.piece->picture], &pb = work[b.piece->picture];
        return int64_t{pa.width} * pa.height > int64_t{pb.width} * pb.height;
    });
    // Unlike Glyph, this only looks up and never inserts, so that several threads can use the map
    // at once.
    const GlyphLookup lookup = [this](const std::string& emoji) -> SDL_Surface* {
        auto it = glyphs.find(emoji);
        return it == glyphs.end() ? nullptr : it->second.get();
    };
    // No lock is needed: the bands of one piece write different rows of its surface and different
    // entries of its runs.
    const auto paint = [&](size_t i, size_t) {
        const Band& b = bands[i];
        const Deferred& d = work[b.piece->picture];
        PaintBand(*d.description, d.tint, lookup, *b.piece->surface, d.height, b.top, b.piece->top, b.piece->runs);
    };
    // One or two bands are painted right here, which also avoids starting the pool for them.
    if (bands.size() > 2) {
        Pool().Run(bands.size(), paint);
    } else {
        for (size_t i = 0; i < bands.size(); ++i) paint(i, 0);
    }
    for (Piece& piece : pieces) {
        Deferred& d = work[piece.picture];
        // A strip that turned out to span every row is a whole picture too and goes into the cache
        // as one. The pool's copy is thrown away when it is collected.
        if (piece.rows == d.height && piece.top == 0) {
            drawn[piece.picture].whole =
                Remember(std::move(d.key), MakePicture(std::move(piece.surface), false, piece.runs));
            continue;
        }
        if (!piece.surface) continue;
        std::shared_ptr<Picture> strip = MakePicture(std::move(piece.surface), false, piece.runs, piece.top);
        // Strips do not pass through Remember, so they get their serial here and take no room
        // under the cache limit. They stay until the whole picture arrives, is reclaimed or its id
        // is loaded again.
        strip->serial = Picture::NextSerial();
        strips[d.key][{piece.top, piece.top + piece.rows}] = strip;
        drawn[piece.picture].strips.emplace_back(piece.top, std::move(strip));
    }
    return drawn;
}

// Prepares everything that touches the library's shared maps on the main thread, so that the pool
// thread works only on the job and its own font. A key already on its way is left as it is.
void SpriteLibrary::DrawLater(const Deferred& picture) {
    if (drawing.contains(picture.key)) return;
    auto job = std::make_shared<Job>();
    job->picture = picture;
    job->surface = CreateArgbSurface(picture.width, picture.height);
    if (!job->surface) return;  // drawn when it shows
    job->runs.resize(static_cast<size_t>(picture.height));
    std::set<std::string_view> seen;
    ForGlyphsToRead(*picture.description, seen, [&](const std::string& emoji) { job->toRead.push_back(emoji); });
    // The rest are read already (null where the font has none).
    for (const Description* d = picture.description.get(); d; d = d->badge.get()) {
        if (auto it = glyphs.find(d->emoji); it != glyphs.end()) job->known[d->emoji] = it->second.get();
    }
    WorkerPool& workers = Pool();
    drawing[picture.key] = job;
    workers.Post([this, job](size_t worker) {
        // Whoever sets claimed first owns the drawing. A job that was taken back must still set
        // done, because the dropped list waits for it.
        if (job->claimed.exchange(true)) {  // taken back
            job->done.store(true, std::memory_order_release);
            return;
        }
        TTF_Font* font = FontFor(worker);
        for (const std::string& emoji : job->toRead) {
            SurfacePtr glyph = RenderGlyph(font, emoji);
            // The error text is copied at once, on this thread, since SDL keeps a separate one for
            // each thread.
            job->errors.push_back(glyph ? "" : TTF_GetError());
            job->read[emoji] = std::move(glyph);
        }
        const GlyphLookup lookup = [&job = *job](const std::string& emoji) -> SDL_Surface* {
            if (auto it = job.read.find(emoji); it != job.read.end()) return it->second.get();
            auto it = job.known.find(emoji);
            return it == job.known.end() ? nullptr : it->second;
        };
        const Deferred& d = job->picture;
        for (int top = 0; top < d.height; top += BandRows(d.width))
            PaintBand(*d.description, d.tint, lookup, *job->surface, d.height, top, 0, job->runs);
        // Last of all: the release makes the pixels, runs, glyphs and errors visible to the thread
        // that sees done with an acquire.
        job->done.store(true, std::memory_order_release);
        job->done.notify_all();
    });
}

// Brings every picture on the pool to an end before returning. It claims the jobs that no thread
// has started and waits for those that one has; the claimed ones are then drawn together with
// anything already put off, and all are left for TakeFinished.
void SpriteLibrary::FinishDrawing() {
    // Those not started yet are drawn here rather than waited for behind others.
    std::vector<Deferred> waiting;
    for (auto& [key, job] : drawing) {
        if (job->claimed.exchange(true)) {
            job->done.wait(false, std::memory_order_acquire);
        } else {
            waiting.push_back(job->picture);
        }
    }
    for (const Deferred& d : waiting) drawing.erase(d.key);
    CollectFinished();
    for (const Deferred& d : waiting) {
        // Skips a key that was already put off, so that it is not drawn twice.
        if (deferredKeys.emplace(d.key, deferred.size()).second) deferred.push_back(d);
    }
    for (Drawn& d : RasteriseDeferred(std::vector<Need>(deferred.size()))) {
        if (d.whole) finished.push_back(std::move(d.whole));
    }
}

// Gives up the pool's drawing of this key, because the caller is about to draw the whole picture
// itself; its strips have then served their purpose.
void SpriteLibrary::Reclaim(const std::string& key) {
    auto it = drawing.find(key);
    if (it == drawing.end()) return;
    // Drawn again here rather than waited for: a pool thread already on it finishes for nothing.
    Drop(it->second);
    drawing.erase(it);
    strips.erase(key);
}

// Hands each finished picture over once: the list is left empty.
std::vector<std::shared_ptr<const Picture>> SpriteLibrary::TakeFinished() {
    CollectFinished();
    return std::exchange(finished, {});
}

void SpriteLibrary::Drop(const std::shared_ptr<Job>& job) {
    // A job not started yet will paint nothing; one under way runs to its end and its result is
    // ignored.
    job->claimed = true;
    // Kept until the pool is through with it, so that its surfaces are freed on this thread.
    dropped.push_back(job);
}

// Moves finished jobs from the pool into the cache and the glyph map. It belongs on the main
// thread, since neither map has a lock.
void SpriteLibrary::CollectFinished() {
    std::erase_if(dropped, [](const auto& job) { return job->done.load(std::memory_order_acquire); });
    for (auto it = drawing.begin(); it != drawing.end();) {
        Job& job = *it->second;
        if (!job.done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        for (size_t i = 0; i < job.toRead.size(); ++i) {
            const std::string& emoji = job.toRead[i];
            if (!job.errors[i].empty()) Log::Warning("Sprites: cannot draw the emoji " + emoji + ": " + job.errors[i]);
            // The first reading of a glyph stays. Other jobs may hold plain pointers to its
            // surface, and replacing it would free the pixels under them.
            if (!glyphs.contains(emoji)) glyphs[emoji] = std::move(job.read[emoji]);
        }
        strips.erase(it->first);
        // Copied before the erase, which destroys the entry that holds the key.
        std::string key = it->first;
        SurfacePtr surface = std::move(job.surface);
        RowRuns runs = std::move(job.runs);
        it = drawing.erase(it);
        // The picture may have been drawn whole on this thread in the meantime; the cached one is
        // kept, as others may hold it already.
        if (cache.contains(key)) continue;
        finished.push_back(Remember(std::move(key), MakePicture(std::move(surface), false, runs)));
    }
}

// Walks the picture and its badge and calls read for each glyph that is not yet known, once for
// each seen set. The set holds views into the descriptions, so these must outlive it. It can open
// the font and write to the glyph map, so it is for the main thread.
void SpriteLibrary::ForGlyphsToRead(const Description& picture, std::set<std::string_view>& seen,
                                    const std::function<void(const std::string& emoji)>& read) {
    for (const Description* d = &picture; d; d = d->badge.get()) {
        if (d->emoji.empty() || glyphs.contains(d->emoji) || !seen.insert(d->emoji).second) continue;
        if (HasEmojiGlyph(d->emoji)) {
            read(d->emoji);
        } else {
            Glyph(d->emoji);  // remembered as missing, with its warning
        }
    }
}

// Worker 0 is the thread that calls Run, which uses the library's first font; the pool's threads
// count from 1.
TTF_Font* SpriteLibrary::FontFor(size_t worker) const {
    return worker == 0 ? emojiFont.get() : workerFonts[worker - 1].get();
}

void SpriteLibrary::ReadGlyphs(const std::vector<const Description*>& pictures) {
    std::vector<std::string> missing;
    std::set<std::string_view> seen;
    for (const Description* picture : pictures) {
        ForGlyphsToRead(*picture, seen, [&](const std::string& emoji) { missing.push_back(emoji); });
    }
    if (missing.empty()) return;
    // Sized beforehand, so that each thread writes only its own slot; the shared map is filled
    // after all of them are through.
    std::vector<SurfacePtr> read(missing.size());
    std::vector<std::string> errors(missing.size());
    const auto readOne = [&](size_t i, size_t worker) {
        read[i] = RenderGlyph(FontFor(worker), missing[i]);
        if (!read[i]) errors[i] = TTF_GetError();
    };
    if (missing.size() > 1) {
        Pool().Run(missing.size(), readOne);
    } else {
        readOne(0, 0);
    }
    for (size_t i = 0; i < missing.size(); ++i) {
        if (!read[i]) Log::Warning("Sprites: cannot draw the emoji " + missing[i] + ": " + errors[i]);
        // A failed glyph is stored as null, so it counts as known and is neither tried nor
        // reported again.
        glyphs[missing[i]] = std::move(read[i]);
    }
}

std::shared_ptr<Picture> SpriteLibrary::MakePicture(SurfacePtr surface, bool placeholder, const RowRuns& runs,
                                                    int firstRow) {
    auto picture = std::make_shared<Picture>();
    if (!surface) return picture;  // out of memory: an empty picture draws nothing
    picture->width = surface->w;
    picture->height = surface->h;
    picture->placeholder = placeholder;
    // Runs are numbered by rows of the whole picture: a strip of 30 rows from row 20 needs at
    // least 50 entries. Without them, as for a placeholder, the finished surface is scanned
    // instead.
    if (!runs.empty() && runs.size() >= static_cast<size_t>(firstRow + surface->h)) {
        SetOpacity(*picture, runs, firstRow);
    } else {
        RowRuns scanned(static_cast<size_t>(surface->h));
        NoteRowRuns(*surface, 0, 0, surface->h, scanned);
        SetOpacity(*picture, scanned, 0);
    }
    picture->surface = std::move(surface);
    return picture;
}

std::shared_ptr<const Picture> SpriteLibrary::Remember(std::string key, std::shared_ptr<Picture> picture) {
    // An empty picture is not cached, so the next request tries again and may find memory.
    if (!picture->surface) return picture;
    picture->serial = Picture::NextSerial();
    // The list keeps the keys, newest first, and the cache entry keeps its place in the list: Get
    // can then move it forward without searching, and eviction finds the entry from the key.
    recentUse.push_front(key);
    cache[key] = {picture, recentUse.begin()};
    SetCacheLimit(cacheLimit);
    return picture;
}

int SpriteLibrary::BandRows(int width) {
    // A band of rows at a time, small enough to come from the heap's free memory: a full-screen picture held whole
    // in floats took megabytes of fresh memory, slower to come by than to draw.
    constexpr int kBandPixels = 1 << 12;
    // A width of 100 gives 40 rows and 1920 gives 2; at 4096, the widest picture Get allows, it is
    // one row.
    return std::max(1, kBandPixels / std::max(1, width));
}

// The way for a single picture on the main thread: its lookup reads a missing glyph on the spot,
// which the pool's lookups must not do.
SurfacePtr SpriteLibrary::Rasterise(const Description& d, int width, int height, Rgba8 tint, RowRuns& runs) {
    SurfacePtr surface = CreateArgbSurface(width, height);
    if (!surface) return nullptr;
    runs.assign(static_cast<size_t>(height), {});
    const GlyphLookup lookup = [this](const std::string& emoji) { return Glyph(emoji); };
    for (int top = 0; top < height; top += BandRows(width)) PaintBand(d, tint, lookup, *surface, height, top, 0, runs);
    return surface;
}

void SpriteLibrary::PaintBand(const Description& d, Rgba8 tint, const GlyphLookup& glyphs, SDL_Surface& surface,
                              int height, int top, int firstRow, RowRuns& runs) {
    // The last band is cut at the end of the surface: for a strip of rows 20 to 50, 100 wide, a
    // band starting at row 40 could take 40 rows but gets 10.
    raster::PixelBuffer band(surface.w, height, top, std::min(BandRows(surface.w), firstRow + surface.h - top));
    Paint(d, band, glyphs);
    // After Paint, so the tint covers the border, the glyph and the badge as well as the shape.
    if (tint != Rgba8{255, 255, 255, 255}) band.Multiply({tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1});
    band.WriteRows(surface, firstRow);
    // Must follow WriteRows, since the runs are read from the alpha of the written pixels.
    NoteRowRuns(surface, firstRow, band.Top(), band.Bottom(), runs);
}

// All measures come from the size of the whole picture, not of the band, so that bands painted on
// different threads fit together without seams. The order is shape, glyph, badge, each over the
// one before.
void SpriteLibrary::Paint(const Description& d, raster::PixelBuffer& buffer, const GlyphLookup& glyphs) {
    int width = buffer.Width(), height = buffer.Height();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    float side = std::min(w, h);

    raster::ShapeStyle style;
    style.shape = d.shape;
    style.fill = d.color;
    style.shade = d.shade;
    style.thickness = d.thickness * side;
    bool isPanel = d.shape == raster::Shape::Panel;
    style.radius = d.radius.value_or(isPanel ? 0.12f : 0.2f) * side;
    // A panel has an edge unless its width is given as 0; other shapes get one only when a colour
    // or a width is given. A panel of 200 by 100 has a shorter side of 100, so its radius is 12
    // and its edge 5.
    float borderWidth = d.borderWidth.value_or(isPanel || d.border ? 0.05f : 0);
    if (borderWidth > 0) {
        style.borderWidth = std::max(1.0f, borderWidth * side);
        // A panel without a border colour gets a darker edge of its own colour.
        style.border = d.border.value_or(Color{d.color.r * 0.6f, d.color.g * 0.6f, d.color.b * 0.6f, d.color.a});
    }
    raster::FillShape(buffer, style, {0, 0, w, h});

    if (!d.emoji.empty()) {
        if (SDL_Surface* glyph = glyphs(d.emoji)) {
            float box = side * d.emojiScale.value_or(d.shape == raster::Shape::None ? 1.0f : 0.78f);
            float gw = static_cast<float>(glyph->w), gh = static_cast<float>(glyph->h);
            // The longer side of the glyph fills the box and the proportions stay: a glyph of 128
            // by 64 in a box of 96 is scaled by 0.75 to 96 by 48.
            float scale = box / std::max(gw, gh);
            float dw = gw * scale, dh = gh * scale;
            // Offsets are fractions of the picture, with y pointing up while rows count down,
            // hence the minus. An offset of (0.1, 0.1) in a picture of 200 by 100 moves the glyph
            // 20 pixels right and 10 up.
            float cx = w / 2 + d.emojiOffset.x * w, cy = h / 2 - d.emojiOffset.y * h;
            raster::DrawSurface(buffer, glyph, {cx - dw / 2, cy - dh / 2, dw, dh}, d.mirror, d.tint);
        }
    }

    if (d.badge) {
        const Description& b = *d.badge;
        int bs = std::max(1, static_cast<int>(std::lround(side * b.badgeScale)));
        // A badge is a small picture of its own, painted in full for each band of the large one
        // and then laid over it. Its shape and glyph are therefore measured by the badge's size.
        raster::PixelBuffer badge(bs, bs);
        Paint(b, badge, glyphs);
        bool left = b.corner == "upperLeft" || b.corner == "lowerLeft";
        bool upper = b.corner == "upperLeft" || b.corner == "upperRight";
        bool centre = b.corner == "center";
        // With a width of 100 and a badge of 42, the right corners start at 58 and the centre at
        // 29.
        int x = centre ? (width - bs) / 2 : left ? 0 : width - bs;
        int y = centre ? (height - bs) / 2 : upper ? 0 : height - bs;
        buffer.Over(badge, x, y);
    }
}

// Tries to open the font once and remembers the outcome, so a failure is logged a single time and
// later calls cost nothing. SDL_ttf has to be started before the font is opened.
bool SpriteLibrary::EmojiFontAvailable() {
    if (!emojiFontTried) {
        emojiFontTried = true;
        ttf = std::make_unique<TtfLibrary>();
        if (ttf->Ready()) emojiFont = OpenFont(std::string(kEmojiFont), kEmojiBitmapSize);
        if (!emojiFont) {
            Log::Error("Sprites: cannot open the emoji font " + std::string(kEmojiFont) + " (" + TTF_GetError() +
                       "); pictures are drawn without their glyphs. Install fonts-noto-color-emoji.");
        }
    }
    return emojiFont != nullptr;
}

bool SpriteLibrary::HasEmojiGlyph(std::string_view emoji) {
    auto points = CodePoints(emoji);
    if (!points || !EmojiFontAvailable()) return false;
    for (char32_t c : *points) {
        // The joiner and the emoji variation selector are not asked of the font: they steer how
        // the others are drawn. For "1F9D1-200D-1F373" only the two outer code points are checked,
        // not whether the font has them joined.
        if (c == 0x200D || c == 0xFE0F) continue;
        if (!TTF_GlyphIsProvided32(emojiFont.get(), static_cast<Uint32>(c))) return false;
    }
    return true;
}

SDL_Surface* SpriteLibrary::Glyph(const std::string& emoji) {
    if (auto it = glyphs.find(emoji); it != glyphs.end()) return it->second.get();
    // The empty slot is made before the checks, so a glyph the font lacks is remembered as null
    // and not looked for again.
    SurfacePtr& slot = glyphs[emoji];
    if (!HasEmojiGlyph(emoji)) {
        // Without a font there is no warning for each emoji, as EmojiFontAvailable has already
        // reported the cause.
        if (emojiFont && warnedGlyphs.insert(emoji).second)
            Log::Warning("Sprites: the emoji font has no glyph for " + emoji + "; drawn without it.");
        return nullptr;
    }
    slot = RenderGlyph(emojiFont.get(), emoji);
    if (!slot) Log::Warning("Sprites: cannot draw the emoji " + emoji + ": " + TTF_GetError());
    return slot.get();
}

// Runs on pool threads too, so it uses only its arguments and leaves logging to the caller. The
// text must already have passed CodePoints, whose result is taken here without a check.
SurfacePtr SpriteLibrary::RenderGlyph(TTF_Font* font, const std::string& emoji) {
    std::vector<char32_t> points = *CodePoints(emoji);
    std::erase(points, U'\xFE0F');
    SDL_Color white{255, 255, 255, 255};
    // "2764-FE0F" is down to one code point once the selector is removed and takes this way.
    // Several have to go through one string below, because a joiner can only act between
    // neighbours in the same text.
    if (points.size() == 1) return SurfacePtr(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(points[0]), white));
    std::string utf8;
    for (char32_t c : points) AppendUtf8(utf8, c);
    return SurfacePtr(TTF_RenderUTF8_Blended(font, utf8.c_str(), white));
}

}  // namespace engine
