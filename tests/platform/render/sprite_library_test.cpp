// Sprite descriptions: reading them, drawing their shapes, glyphs and badges, the placeholder and the cache.
#include "platform/render/sprite_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/device/log.h"
#include "platform/engine/resources.h"

using namespace engine;

namespace {

// Compares channel by channel with the limit included, alpha too. A clear pixel therefore has to
// come back with its colour channels near zero as well as its alpha, because kClear is zero in all
// four.
bool Near(Rgba8 p, Rgba8 q, int tolerance = 3) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance &&
           std::abs(p.a - q.a) <= tolerance;
}

// Takes the entries as comma-separated JSON objects without the enclosing brackets, so each test
// spells out only the sprites it needs.
std::string Doc(const std::string& entries) {
    return R"({"sprites": [)" + entries + "]}";
}

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// GoogleTest builds a fresh fixture for every test, so cached pictures, loaded descriptions and
// captured log lines don't carry over from one test to the next.
class SpriteLibraryTest : public ::testing::Test {
protected:
    SpriteLibrary library;
    LogCapture log;
};

TEST_F(SpriteLibraryTest, ShapesFillTheirAreaAndLeaveTheRestClear) {
    library.LoadText(Doc(R"(
        {"id": "Circle", "background": "circle", "color": "#FF0000"},
        {"id": "Ring", "background": "ring", "color": "#FF0000", "thickness": 0.2},
        {"id": "Panel", "background": "panel", "color": "#FF0000", "border": "#0000FF", "borderWidth": 0.1},
        {"id": "Pill", "background": "pill", "color": "#FF0000"},
        {"id": "Square", "background": "roundedRect", "color": "#FF0000", "radius": 0},
        {"id": "Empty"})"),
                     "test");
    // Points are picked well inside or outside each shape, away from blended edges. In a 100x100
    // circle, (1,50) lies about 49 pixels from the centre and is filled, while (2,2) lies about 67
    // away, beyond the radius of 50, and stays clear. For the 200x50 pill, (3,25) is on the middle
    // row just inside the rounded end, and (2,2) is in the corner that the rounding cuts off.
    struct Sample {
        const char* id;
        int w, h, x, y;
        Rgba8 expected;
    } samples[] = {
        {"Circle", 100, 100, 50, 50, kRed}, {"Circle", 100, 100, 2, 2, kClear}, {"Circle", 100, 100, 1, 50, kRed},
        {"Ring", 100, 100, 50, 50, kClear}, {"Ring", 100, 100, 50, 5, kRed},    {"Ring", 100, 100, 2, 2, kClear},
        {"Panel", 100, 100, 50, 50, kRed},  {"Panel", 100, 100, 50, 4, kBlue},  {"Panel", 100, 100, 0, 0, kClear},
        {"Pill", 200, 50, 100, 25, kRed},   {"Pill", 200, 50, 2, 2, kClear},    {"Pill", 200, 50, 3, 25, kRed},
        {"Square", 40, 20, 0, 0, kRed},     {"Square", 40, 20, 39, 19, kRed},   {"Empty", 30, 30, 15, 15, kClear},
    };
    for (const Sample& s : samples) {
        auto picture = library.Get(s.id, s.w, s.h);
        // The size is asserted before any pixel is read, since the sample coordinates only make
        // sense in a picture of the requested size.
        ASSERT_EQ(picture->width, s.w);
        ASSERT_EQ(picture->height, s.h);
        EXPECT_TRUE(Near(picture->At(s.x, s.y), s.expected))
            << s.id << " at " << s.x << "," << s.y << ": " << int(picture->At(s.x, s.y).r) << ","
            << int(picture->At(s.x, s.y).g) << "," << int(picture->At(s.x, s.y).b) << ","
            << int(picture->At(s.x, s.y).a);
    }
    // With a radius of 0 the fill reaches every corner, so no pixel is see-through. The circle
    // leaves its corners clear and can't be marked opaque.
    EXPECT_TRUE(library.Get("Square", 40, 20)->opaque);
    EXPECT_FALSE(library.Get("Circle", 100, 100)->opaque);
    // "Empty" has nothing but an id, so this also shows that an entry without a background is
    // valid and draws a clear picture without a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SpriteLibraryTest, EmojiGlyphsAreDrawnOverTheBackgroundTintedAndWithBadges) {
    // Stops the test here when the font is missing, because the glyph checks below would then fail
    // for a reason unrelated to the drawing.
    ASSERT_TRUE(library.EmojiFontAvailable()) << "fonts-noto-color-emoji is needed";
    library.LoadText(Doc(R"(
        {"id": "Egg", "background": "circle", "color": "#0000FF", "emoji": "1F95A"},
        {"id": "Bare", "background": "circle", "color": "#0000FF"},
        {"id": "Black", "emoji": "1F95A", "tint": "#000000FF"},
        {"id": "Badged", "background": "roundedRect", "radius": 0, "color": "#0000FF",
         "badge": {"background": "roundedRect", "radius": 0, "color": "#FF0000", "corner": "lowerLeft", "scale": 0.4}})"),
                     "test");
    // The egg's glyph covers the middle of the blue disc.
    Rgba8 middle = library.Get("Egg", 100, 100)->At(50, 50);
    // The wide tolerance demands that at least one channel differs from blue by more than 40, so a
    // small blending error can't pass for a glyph. "Bare" is the same disc without the emoji,
    // which ties the difference to the glyph.
    EXPECT_FALSE(Near(middle, kBlue, 40));
    EXPECT_TRUE(Near(library.Get("Bare", 100, 100)->At(50, 50), kBlue));

    // A full tint turns every covered pixel of the glyph to the tint's colour.
    auto black = library.Get("Black", 80, 80);
    int covered = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            Rgba8 p = black->At(x, y);
            // Pixels at the glyph's edge are only partly covered, so only the nearly solid ones
            // are held to the tint's colour.
            if (p.a < 250) continue;
            ++covered;
            // The expected colour borrows the pixel's own alpha, which leaves only red, green and
            // blue to be compared.
            EXPECT_TRUE(Near(p, {0, 0, 0, p.a}, 2)) << x << "," << y;
        }
    }
    // Without this the loop would pass on a blank picture, having skipped every pixel. 800 is an
    // eighth of the 6400 pixels.
    EXPECT_GT(covered, 800);

    auto badged = library.Get("Badged", 100, 100);
    // Rows count downwards, so y = 90 is near the bottom. A badge at scale 0.4 in the lower left
    // of a 100-pixel square stays short of the middle, so (50,50) and the opposite corner keep the
    // background's blue.
    EXPECT_TRUE(Near(badged->At(10, 90), kRed));
    EXPECT_TRUE(Near(badged->At(90, 10), kBlue));
    EXPECT_TRUE(Near(badged->At(50, 50), kBlue));
    EXPECT_TRUE(log.Lines().empty());
}

// A scene's first frame leaves its new pictures for later and draws them together, glyphs read on several threads:
// the same pixels as drawing each when asked.
TEST_F(SpriteLibraryTest, PicturesLeftForLaterAreDrawnTogetherExactlyAsOneAtATime) {
    ASSERT_TRUE(library.EmojiFontAvailable()) << "fonts-noto-color-emoji is needed";
    const std::string doc = Doc(R"(
        {"id": "Panel", "background": "panel", "color": "#FFAA00", "shade": 0.3},
        {"id": "Oval", "background": "circle", "color": "#00FF0080", "border": "#0000FF"},
        {"id": "Egg", "background": "pill", "color": "#0000FF", "emoji": "1F95A",
         "badge": {"background": "circle", "color": "#FF0000", "emoji": "1F525"}},
        {"id": "Screen", "background": "roundedRect", "color": "#1B1E2BB3", "radius": 0.01, "emoji": "23F3",
         "emojiScale": 0.12},
        {"id": "Donut", "emoji": "1F369"}, {"id": "Burger", "emoji": "1F354"}, {"id": "Pizza", "emoji": "1F355"},
        {"id": "Cookie", "emoji": "1F36A"}, {"id": "Chef", "emoji": "1F469-200D-1F373", "mirror": true})");
    // "Egg" appears twice with different sizes and tints, which makes two separate pictures. The
    // sizes also take in a single pixel, areas that aren't square and one large picture.
    struct Ask {
        const char* id;
        int w, h;
        Rgba8 tint;
    } asks[] = {
        {"Panel", 300, 200, {255, 255, 255, 255}},  {"Oval", 120, 60, {255, 255, 255, 255}},
        {"Egg", 90, 90, {255, 255, 255, 255}},      {"Egg", 33, 47, {200, 100, 50, 255}},
        {"Screen", 540, 960, {255, 255, 255, 255}}, {"Donut", 64, 64, {255, 255, 255, 255}},
        {"Burger", 64, 64, {255, 255, 255, 255}},   {"Pizza", 40, 80, {255, 255, 255, 255}},
        {"Cookie", 1, 1, {255, 255, 255, 255}},     {"Chef", 150, 210, {255, 255, 255, 255}},
    };
    // A second library with its own cache draws each picture on request. Using one library for
    // both sides would compare a cached picture with itself.
    SpriteLibrary direct;
    direct.LoadText(doc, "test");
    library.LoadText(doc, "test");

    // While misses are deferred, Get returns null for a picture that isn't cached and remembers
    // the request. RasteriseDeferred later draws what was remembered and returns how many pictures
    // it drew.
    library.DeferMisses(true);
    for (const Ask& a : asks) EXPECT_EQ(library.Get(a.id, a.w, a.h, a.tint), nullptr) << a.id;
    // The default tint has to equal the white given in the first ask for this to count as the same
    // picture. Otherwise the total below would be 11 instead of 10.
    EXPECT_EQ(library.Get("Panel", 300, 200), nullptr);  // asked twice, drawn once
    library.DeferMisses(false);
    EXPECT_EQ(library.RasteriseDeferred(), std::size(asks));
    // The first call emptied the queue, so nothing is drawn a second time.
    EXPECT_EQ(library.RasteriseDeferred(), 0u);
    EXPECT_EQ(library.CachedCount(), std::size(asks));

    for (const Ask& a : asks) {
        auto later = library.Get(a.id, a.w, a.h, a.tint);
        auto now = direct.Get(a.id, a.w, a.h, a.tint);
        ASSERT_TRUE(later && now);
        EXPECT_EQ(later->opaque, now->opaque) << a.id;
        int differ = 0;
        for (int y = 0; y < a.h; ++y) {
            // Each comparison adds 0 or 1, with no tolerance. Counting first gives one failure per
            // picture instead of one per pixel.
            for (int x = 0; x < a.w; ++x) differ += later->At(x, y) != now->At(x, y);
        }
        EXPECT_EQ(differ, 0) << a.id << " " << a.w << "x" << a.h;
    }
    // Unchanged after the loop, since its requests to this library were met from the cache and
    // added no entries.
    EXPECT_EQ(library.CachedCount(), std::size(asks));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SpriteLibraryTest, UnknownIdsDrawAMagentaPlaceholderWithOneWarningEach) {
    auto first = library.Get("Ingredient/Unobtainium", 60, 40);
    EXPECT_TRUE(first->placeholder);
    EXPECT_TRUE(Near(first->At(30, 20), {255, 0, 255, 255}));
    // The same id at another size must not warn again: the warning is given once per id, not once
    // per picture.
    library.Get("Ingredient/Unobtainium", 90, 90);
    library.Get("Other/Missing", 10, 10);
    EXPECT_EQ(log.Count("'Ingredient/Unobtainium' is not in the sprite library"), 1);
    EXPECT_EQ(log.Count("'Other/Missing' is not in the sprite library"), 1);
    EXPECT_EQ(library.NaturalSize("Ingredient/Unobtainium"), (Vec2{100, 100}));
}

TEST_F(SpriteLibraryTest, PicturesAreCachedBySizeAndTheLeastRecentlyUsedGoFirst) {
    library.LoadText(Doc(R"({"id": "A", "background": "circle"}, {"id": "B"}, {"id": "C"})"), "test");
    auto a = library.Get("A", 50, 50);
    // Equal pointers show that the second request returned the cached picture itself, not an
    // identical redraw.
    EXPECT_EQ(library.Get("A", 50, 50), a);
    auto wider = library.Get("A", 51, 50);
    EXPECT_NE(wider, a);
    EXPECT_EQ(library.CachedCount(), 2u);

    library.SetCacheLimit(2);
    library.Get("A", 50, 50);           // the wider copy is the least recently used now
    auto b = library.Get("B", 10, 10);  // and goes
    EXPECT_EQ(library.CachedCount(), 2u);
    EXPECT_EQ(library.Get("A", 50, 50), a);
    library.Get("C", 10, 10);  // drops B
    EXPECT_EQ(library.Get("A", 50, 50), a);
    // Getting "C" pushed "B" out, and the request for "A" in between made "C" the oldest. "B" is
    // therefore drawn afresh, which its new serial shows.
    EXPECT_NE(library.Get("B", 10, 10)->serial, b->serial);
    EXPECT_NE(library.Get("A", 51, 50)->serial, wider->serial);

    // A new description of an id replaces the old pictures.
    library.LoadText(Doc(R"({"id": "A", "background": "ring"})"), "test");
    EXPECT_NE(library.Get("A", 50, 50), a);
}

// One row of the table below. `name` becomes the test's suffix, so it must be unique and made of
// letters and digits. `taken` is the number of entries LoadText should report as accepted, and
// `logged` is a fragment of the expected message.
struct BadInput {
    const char* name;
    const char* text;
    int taken;
    const char* logged;
};

class SpriteLibraryBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(SpriteLibraryBadInput, IsReportedAndSkipped) {
    LogCapture log;
    SpriteLibrary library;
    const BadInput& c = GetParam();
    EXPECT_EQ(library.LoadText(c.text, "sprites.json"), c.taken);
    EXPECT_TRUE(log.Contains(c.logged)) << "log lacks: " << c.logged;
    // Rows that expect an accepted entry must give it the id "X", because that is the id looked up
    // here.
    if (c.taken > 0) {
        // The entry stays usable with the field's default.
        EXPECT_FALSE(library.Get("X", 20, 20)->placeholder);
    }
}

// Two outcomes are covered. A broken document or an entry without a usable id yields 0, while a
// bad or unknown field is reported and its entry still counts as 1. "BadgeField" uses `size`,
// which a sprite accepts but a badge does not.
INSTANTIATE_TEST_SUITE_P(
    Sprites, SpriteLibraryBadInput,
    ::testing::Values(
        BadInput{"NotJson", "{", 0, "not valid JSON"},
        BadInput{"NoList", R"({"sprite": []})", 0, "must be an object with a \"sprites\" array"},
        BadInput{"NoId", R"({"sprites": [{"background": "circle"}]})", 0, "entry 0 has no text \"id\""},
        BadInput{"EmptyId", R"({"sprites": [{"id": ""}]})", 0, "entry 0 has no text \"id\""},
        BadInput{"Shape", R"({"sprites": [{"id": "X", "background": "hexagon"}]})", 1,
                 "'X' field 'background' is not one of"},
        BadInput{"Colour", R"({"sprites": [{"id": "X", "color": "red-ish"}]})", 1,
                 "'X' field 'color' must be a colour"},
        BadInput{"Emoji", R"({"sprites": [{"id": "X", "emoji": "egg"}]})", 1,
                 "'X' field 'emoji' must be hex code points"},
        BadInput{"Size", R"({"sprites": [{"id": "X", "size": [0, 10]}]})", 1, "'X' field 'size' must be two numbers"},
        BadInput{"Fraction", R"({"sprites": [{"id": "X", "radius": 3}]})", 1,
                 "'X' field 'radius' must be a number from 0 to 0.5"},
        BadInput{"Badge", R"({"sprites": [{"id": "X", "badge": "flame"}]})", 1, "'X' field 'badge' must be an object"},
        BadInput{"BadgeField", R"({"sprites": [{"id": "X", "badge": {"size": [1, 1]}}]})", 1,
                 "'X' field 'size' is not a field of a sprite badge"},
        BadInput{"Unknown", R"({"sprites": [{"id": "X", "colour": "#FFFFFF"}]})", 1,
                 "'X' field 'colour' is not a field of a sprite"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

TEST_F(SpriteLibraryTest, TheGameSpritesFileDrawsEveryPictureCleanly) {
    // The content root is shared by the whole process. It is put back before the ASSERT on the
    // load result, since a failing ASSERT leaves the function at once and later tests would
    // inherit the changed root.
    std::filesystem::path previous = Resources::ContentRoot();
    // Climbs two levels from the golden directory and then enters "content", so a/b/c becomes
    // a/content. A trailing slash on the macro's path would use up one of those levels.
    Resources::SetContentRoot(std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path().parent_path() / "content");
    bool loaded = library.LoadDefault();
    Resources::SetContentRoot(previous);
    ASSERT_TRUE(loaded);
    for (const char* id :
         {"UI/Button/Green",  "UI/Button/Red",  "UI/Panel",         "UI/Bar/Back",    "UI/Bar/Fill",
          "UI/Ring",          "UI/Icon/Check",  "UI/Icon/Coin",     "UI/Icon/Gem",    "UI/Icon/Heart",
          "UI/Icon/Star",     "UI/Icon/Key",    "UI/Icon/Clock",    "UI/Icon/Lock",   "Customer/Happy",
          "Customer/Neutral", "Customer/Angry", "Customer/Leaving", "Cooker/Pan/Raw", "Cooker/Pan/Cooked",
          "Cooker/Pan/Burnt", "Ingredient/Egg"}) {
        EXPECT_TRUE(library.Has(id)) << id;
    }
    // Goes through every id the file defines, not just the required ones above, and draws each at
    // its natural size cut down to whole pixels.
    for (const std::string& id : library.Ids()) {
        Vec2 size = library.NaturalSize(id);
        auto picture = library.Get(id, static_cast<int>(size.x), static_cast<int>(size.y));
        int visible = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) visible += picture->At(x, y).a > 0;
        }
        // More than a tenth of the pixels must have some alpha: over 1000 for a 100x100 picture.
        EXPECT_GT(visible, picture->width * picture->height / 10) << id << " is almost empty";
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
