// The frame as drawn: fills, group alpha, letterboxing, drawing order, flips, texts, masks, and a
// golden picture of a small kitchen scene; a frame that redraws only what changed matches one drawn whole.
#include "platform/render/renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/frame_image.h"
#include "platform/render/highlight_material_draw.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_painter.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Sprites for these tests. Test/Square has no colour of its own, so the tint of the image or
// sprite is the colour that shows; Test/Badge has nothing but a green badge in one quarter, which
// makes flips and turns visible. The others join borders, shading, emojis and fixed sizes for the
// golden picture and the retained frames.
constexpr const char* kSprites = R"({"sprites": [
    {"id": "Test/Square", "background": "roundedRect", "radius": 0},
    {"id": "Test/Badge", "badge": {"background": "roundedRect", "radius": 0, "color": "#00FF00", "scale": 0.5}},
    {"id": "Test/Panel", "background": "panel", "color": "#FFF4DC", "border": "#C98B4B", "radius": 0.08,
     "size": [600, 400]},
    {"id": "Test/Button", "background": "roundedRect", "color": "#5DBB4B", "border": "#2F7D24", "radius": 0.3,
     "shade": 0.3, "size": [240, 96]},
    {"id": "Test/Egg", "background": "circle", "color": "#FFE8A0", "emoji": "1F95A"},
    {"id": "Test/Burnt", "background": "circle", "color": "#4A505A", "emoji": "1F373", "tint": "#2E1C10B8",
     "badge": {"emoji": "1F525"}, "size": [140, 140]},
    {"id": "Test/Ring", "background": "ring", "thickness": 0.16},
    {"id": "Test/Bar", "background": "pill", "color": "#6DD35A", "size": [400, 40]}
]})";

// Alpha is left out of the comparison. The default tolerance of 4 steps a channel allows for
// rounding in blending; tests of exact equality use FrameImage::Compare with 0 instead.
bool Near(Rgba8 p, Rgba8 q, int tolerance = 4) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// Written as four decimal numbers for failure messages, alpha included, although Near does not
// look at it.
std::string Show(Rgba8 p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a);
}

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// The fixture holds one canvas and one software renderer of 180 x 320 pixels, so four canvas units
// make a pixel and the pixel positions in the tests can be worked out by hand. The renderer is not
// attached to the engine: a frame is drawn when a test asks for it through Draw or DrawBoth.
class RenderTest : public EngineTest {
protected:
    RenderTest() {
        library = std::make_shared<SpriteLibrary>();
        library->LoadText(kSprites, "test sprites");
        renderer = Renderer::CreateSoftware(180, 320, library);
        // On black, a lit pixel can only come from something the test drew, and a white picture's
        // channels read directly as its alpha.
        renderer->background = Color::Black();
        canvas = Node::Create("Canvas")->AddComponent<Canvas>();
    }

    // The engine runs a frame first, so changes made by the test have gone through an update
    // before the tree is drawn. A test that attaches the renderer calls Frames alone, since
    // drawing is then part of the engine's frame.
    FrameImage Draw() {
        Frames(1);
        renderer->DrawFrame();
        return renderer->ReadFrame();
    }

    // Centred at `centre` in canvas units (720 x 1280: a quarter of that in pixels here).
    static Image* AddImage(Node* parent, std::string name, std::string sprite, Vec2 centre, Vec2 size,
                           Color color = Color::White()) {
        // With both anchors at 0, 0 the position counts from the parent's lower left corner, for
        // nested images too: in a panel 640 wide, a button at x 320 is centred across it.
        auto* rt = RectTransform::Create(std::move(name), parent);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        auto* image = rt->GetNode()->AddComponent<Image>();
        image->sprite = std::move(sprite);
        image->color = color;
        return image;
    }
    // The parent is the canvas itself, so positions are in canvas units even for a text that lies
    // over a panel, and the text comes after the siblings already there.
    Text* AddText(std::string text, Vec2 centre, Vec2 size, float fontSize, TextAnchor alignment) {
        auto* rt = RectTransform::Create("Text", canvas->GetNode());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        auto* t = rt->GetNode()->AddComponent<Text>();
        t->text = std::move(text);
        t->fontSize = fontSize;
        t->alignment = alignment;
        return t;
    }
    // Canvas y counts up and pixel rows count down: the point 360, 640 is pixel 90, 160, and 500,
    // 800 is pixel 125, 120. The divisor and the 320 belong to the fixture's output size, so this
    // does not fit a resized renderer, and y must be above 0 or the row falls outside the frame.
    static Rgba8 AtCanvas(const FrameImage& frame, Vec2 p) {
        return frame.At(static_cast<int>(p.x / 4), static_cast<int>(320 - p.y / 4));
    }
    // Tests that need another scale set orthographicSize, which is half the height shown: at 6.4
    // the view is 12.8 units high and a unit is 25 pixels.
    Camera* AddCamera() {
        Node* node = Node::Create("Main Camera");
        node->SetPosition({0, 0, -10});
        return node->AddComponent<Camera>();  // 10 units high: 32 pixels a unit
    }
    // The sprite's id also names the node, which is why the node is created before the string is
    // moved into the component. An empty size leaves the sprite at its natural size.
    static SpriteRenderer* AddSprite(std::string sprite, Vec3 position, Vec2 size, Color color = Color::White()) {
        auto* s = Node::Create(sprite)->AddComponent<SpriteRenderer>();
        s->GetNode()->SetPosition(position);
        s->sprite = std::move(sprite);
        s->size = size;
        s->color = color;
        return s;
    }

    // A renderer over the same tree that draws every frame whole, for DrawBoth.
    void CompareWith(std::shared_ptr<SpriteLibrary> sprites) {
        // Must run before DrawBoth, which uses this renderer without checking for null. The
        // background has to match the first renderer's, or every uncovered pixel would differ.
        whole = Renderer::CreateSoftware(180, 320, std::move(sprites));
        whole->background = Color::Black();
        whole->SetRetainFrames(false);
    }
    // Both frames drawn, compared pixel for pixel; the first renderer's statistics of the frame.
    Renderer::FrameStats DrawBoth(const std::string& what) {
        // The engine advances once for both renderers, so they draw the same state of the tree.
        // The tolerance is 0, and the check does not stop the test, so a run of steps goes on to
        // report each one that differs.
        Frames(1);
        renderer->DrawFrame();
        whole->DrawFrame();
        FrameImage::Difference d = FrameImage::Compare(renderer->ReadFrame(), whole->ReadFrame(), 0);
        EXPECT_EQ(d.pixelsOver, 0) << what << ": pixels differ by up to " << d.largest;
        return renderer->LastFrame();
    }

    std::shared_ptr<SpriteLibrary> library;
    std::unique_ptr<Renderer> renderer;
    // Null unless a fixture calls CompareWith; the tests that use Draw alone do without it.
    std::unique_ptr<Renderer> whole;
    Canvas* canvas = nullptr;
};

// One partial fill and where it should show. The origin's meaning depends on the method: for
// Horizontal 0 is left and 1 right, for Vertical 0 is bottom and 1 top, and for Radial360 0 to 3
// are bottom, right, top and left. The direction matters to the radial cases; the linear ones all
// pass true.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Quadrants of the picture that show: lower left, lower right, upper right, upper left.
    std::array<bool, 4> shown;
};

class RenderFill : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

// Each case runs with an empty sprite id and with a library sprite, as a plain colour and a
// picture must be cut the same way. The share of lit pixels catches a wrong amount and the
// quadrants a wrong side or direction, which the share alone would miss.
TEST_P(RenderFill, CoversItsShareOfThePicture) {
    const FillCase& c = GetParam();
    for (const char* sprite : {"", "Test/Square"}) {
        // 100 x 100 pixels: columns 40..139, rows 110..209.
        Image* image = AddImage(canvas->GetNode(), "Fill", sprite, {360, 640}, {400, 400}, {1, 0, 0, 1});
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        FrameImage frame = Draw();
        int lit = 0;
        for (int y = 110; y < 210; ++y) {
            // A pixel counts as lit above half brightness, so softened edge pixels are split
            // evenly between lit and dark.
            for (int x = 40; x < 140; ++x) lit += frame.At(x, y).r > 127;
        }
        // The square has 10000 pixels, so the tolerance of 0.02 is 200 of them, or two full
        // columns of a horizontal fill.
        EXPECT_NEAR(lit / 10000.0, c.amount, 0.02) << "sprite '" << sprite << "'";
        // The middles of the four quadrants in the order of FillCase::shown. Row 185 is in the
        // lower half because rows count down.
        static constexpr std::array<std::array<int, 2>, 4> kQuadrants = {
            {{65, 185}, {115, 185}, {115, 135}, {65, 135}}};
        for (size_t q = 0; q < 4; ++q) {
            Rgba8 p = frame.At(kQuadrants[q][0], kQuadrants[q][1]);
            EXPECT_EQ(p.r > 127, c.shown[q]) << "sprite '" << sprite << "' quadrant " << q << ": " << Show(p);
        }
        // Removed at once, since the next sprite is drawn in the same place and a remainder would
        // show through its unfilled part.
        engine::DestroyImmediate(image->GetNode());
    }
}

// Worked example: a quarter clockwise from the bottom runs from six o'clock to nine, the lower
// left quadrant, while anticlockwise it takes the lower right. Three quarters clockwise from the
// top take the upper right, lower right and lower left and leave the upper left empty.
INSTANTIATE_TEST_SUITE_P(
    Fills, RenderFill,
    ::testing::Values(
        FillCase{"Whole", FillMethod::None, 0, true, 1, {true, true, true, true}},
        FillCase{"HorizontalHalfFromLeft", FillMethod::Horizontal, 0, true, 0.5f, {true, false, false, true}},
        FillCase{"HorizontalHalfFromRight", FillMethod::Horizontal, 1, true, 0.5f, {false, true, true, false}},
        FillCase{"VerticalHalfFromBottom", FillMethod::Vertical, 0, true, 0.5f, {true, true, false, false}},
        FillCase{"VerticalHalfFromTop", FillMethod::Vertical, 1, true, 0.5f, {false, false, true, true}},
        FillCase{"RadialQuarterBottomClockwise", FillMethod::Radial360, 0, true, 0.25f, {true, false, false, false}},
        FillCase{
            "RadialQuarterBottomAnticlockwise", FillMethod::Radial360, 0, false, 0.25f, {false, true, false, false}},
        FillCase{"RadialQuarterRightClockwise", FillMethod::Radial360, 1, true, 0.25f, {false, true, false, false}},
        FillCase{"RadialQuarterTopClockwise", FillMethod::Radial360, 2, true, 0.25f, {false, false, true, false}},
        FillCase{"RadialQuarterLeftAnticlockwise", FillMethod::Radial360, 3, false, 0.25f, {true, false, false, false}},
        FillCase{"RadialThreeQuartersTopClockwise", FillMethod::Radial360, 2, true, 0.75f, {true, true, true, false}},
        FillCase{"RadialEmpty", FillMethod::Radial360, 0, true, 0, {false, false, false, false}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, CanvasGroupAlphasMultiplyWithTheImageAlpha) {
    struct Case {
        float outer, inner;
        bool innerEnabled;
        float imageAlpha;
        int expected;
    } cases[] = {{1, 1, true, 1, 255},  {0.5f, 1, true, 0.5f, 64}, {0.5f, 0.5f, true, 1, 64},
                 {1, 0, false, 1, 255}, {0, 1, true, 1, 0},        {1, 0.25f, true, 1, 64}};
    for (const Case& c : cases) {
        auto* outer = RectTransform::Create("Outer", canvas->GetNode());
        outer->GetNode()->AddComponent<CanvasGroup>()->SetAlpha(c.outer);
        auto* inner = RectTransform::Create("Inner", outer->GetNode());
        auto* group = inner->GetNode()->AddComponent<CanvasGroup>();
        group->SetAlpha(c.inner);
        group->SetEnabled(c.innerEnabled);
        Image* image =
            AddImage(inner->GetNode(), "Image", "Test/Square", {50, 50}, {100, 100}, {1, 1, 1, c.imageAlpha});
        // Sets the position directly, so the image's middle lies on pixel 90, 160, the one read
        // below, wherever the two groups around it stand.
        image->GetNode()->SetPosition({360, 640});
        Rgba8 p = Draw().At(90, 160);
        EXPECT_NEAR(p.r, c.expected, 2) << c.outer << " x " << c.inner << " x " << c.imageAlpha;
        engine::DestroyImmediate(outer->GetNode());
    }
}

// The height decides the scale: 320 rows keep the view 180 pixels wide, and the remaining 460 are
// split into bars of 230 on each side. The view therefore covers columns 230 to 409, and the
// probes at 228 and 412 stand just outside it.
TEST_F(RenderTest, AWideOutputLetterboxesTheViewAndClipsWhatReachesIntoTheBars) {
    renderer->Resize(640, 320);  // the view is 180 x 320 pixels from x = 230
    AddCamera();
    // A hundred units is far wider than the view, so the world must be clipped at the right bar
    // just as the canvas image is at the left one.
    AddSprite("Test/Square", {0, 0, 0}, {100, 100}, {1, 0, 0, 1});
    // Spans canvas x from -360 to 360: its left half would fall in the left bar.
    AddImage(canvas->GetNode(), "Wide", "Test/Square", {0, 640}, {720, 1280}, {0, 0, 1, 1});
    FrameImage frame = Draw();
    ASSERT_EQ(frame.Width(), 640);
    // The blue image shows from column 230 up to 320, where its right edge at canvas x 360 falls,
    // and the red world sprite takes over from there to the right bar.
    struct Probe {
        int x, y;
        Rgba8 expected;
    } probes[] = {{10, 160, kBlack}, {228, 160, kBlack}, {232, 10, kBlue},   {310, 300, kBlue},
                  {330, 160, kRed},  {407, 160, kRed},   {412, 160, kBlack}, {630, 300, kBlack}};
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(frame.At(p.x, p.y), p.expected)) << p.x << "," << p.y << ": " << Show(frame.At(p.x, p.y));
    // The engine's screen width is that of the whole output, bars included, not the 180 pixels of
    // the view.
    EXPECT_EQ(Screen::Width(), 640);
}

// Red covers x 160 to 560, green 260 to 460 and blue 100 to 300, so the point at x 360 decides
// between red and green, and the one at x 200 between the two canvases.
TEST_F(RenderTest, LaterSiblingsAndHigherCanvasesAreDrawnOnTop) {
    auto* top = Node::Create("Top")->AddComponent<Canvas>();
    top->sortOrder = 1;
    AddImage(top->GetNode(), "Blue", "", {200, 640}, {200, 200}, {0, 0, 1, 1});
    Node* c = canvas->GetNode();
    AddImage(c, "Red", "", {360, 640}, {400, 400}, {1, 0, 0, 1});
    Image* green = AddImage(c, "Green", "Test/Square", {360, 640}, {200, 200}, {0, 1, 0, 1});
    FrameImage frame = Draw();
    EXPECT_TRUE(Near(AtCanvas(frame, {360, 640}), kGreen));
    EXPECT_TRUE(Near(AtCanvas(frame, {500, 800}), kRed));
    EXPECT_TRUE(Near(AtCanvas(frame, {200, 640}), kBlue));  // the other canvas is on top though made earlier

    // Drawn first, green now lies under red, which covers all of it.
    green->GetNode()->SetAsFirstSibling();
    EXPECT_TRUE(Near(AtCanvas(Draw(), {360, 640}), kRed));
    // Raising this canvas to order 2 puts it above the other, whose order is 1, and red now hides
    // blue where they overlap.
    green->GetNode()->SetActive(false);
    canvas->sortOrder = 2;
    EXPECT_TRUE(Near(AtCanvas(Draw(), {200, 640}), kRed));
}

// Two sprites of equal size lie on each other and the middle pixel tells which was drawn last.
// Layer 1 with order 0 beats layer 0 with order 5, and order 9 does not lift a sprite out of layer
// -1. With layer and order equal, the one made later is on top, so A has to be created before B.
TEST_F(RenderTest, WorldSpritesAreOrderedByLayerThenOrderThenTree) {
    AddCamera();
    struct Case {
        int layerA, orderA, layerB, orderB;
        bool aOnTop;  // A is made first
    } cases[] = {
        {0, 0, 0, 0, false}, {1, 0, 0, 5, true}, {0, 3, 0, 2, true}, {0, 0, 0, 1, false}, {-1, 9, 0, 0, false}};
    for (const Case& c : cases) {
        SpriteRenderer* a = AddSprite("Test/Square", {0, 0, 0}, {2, 2}, {1, 0, 0, 1});
        SpriteRenderer* b = AddSprite("Test/Square", {0, 0, 0}, {2, 2}, {0, 0, 1, 1});
        a->sortingLayer = c.layerA, a->sortingOrder = c.orderA;
        b->sortingLayer = c.layerB, b->sortingOrder = c.orderB;
        EXPECT_TRUE(Near(Draw().At(90, 160), c.aOnTop ? kRed : kBlue)) << c.layerA << "/" << c.orderA;
        engine::DestroyImmediate(a->GetNode());
        engine::DestroyImmediate(b->GetNode());
    }
}

TEST_F(RenderTest, WorldSpritesTakeTheirNaturalSizeThroughTheCameraAndFollowFlipsAndRotation) {
    AddCamera();
    SpriteRenderer* natural = AddSprite("Test/Square", {-2, 3, 0}, {}, {1, 0, 0, 1});  // 100 px: 1 unit, 32 px
    // The sprite's centre is 2 units left and 3 up from the middle: column 90 - 64 = 26 and row
    // 160 - 96 = 64. At 32 pixels wide it fills columns 10 to 41, which the scan along that one
    // row finds.
    FrameImage frame = Draw();
    int x0 = 999, x1 = -1;
    for (int x = 0; x < 180; ++x) {
        if (Near(frame.At(x, 160 - 96), kRed)) x0 = std::min(x0, x), x1 = std::max(x1, x);
    }
    EXPECT_EQ(x0, 90 - 64 - 16);
    EXPECT_EQ(x1 - x0 + 1, 32);
    engine::DestroyImmediate(natural->GetNode());

    struct Case {
        const char* name;
        bool flipX, flipY;
        float rotation;
        float scaleX;
        int quadrant;  // of the green badge: 0 upper right, 1 upper left, 2 lower left, 3 lower right
    } cases[] = {{"Plain", false, false, 0, 1, 0},     {"FlipX", true, false, 0, 1, 1},
                 {"FlipY", false, true, 0, 1, 3},      {"FlipBoth", true, true, 0, 1, 2},
                 {"Quarter", false, false, 90, 1, 1},  {"Half", false, false, 180, 1, 2},
                 {"Mirrored", false, false, 0, -1, 1}, {"MirroredFlipX", true, false, 0, -1, 0}};
    // Middles of the quadrants of the 64 x 64 square, 16 pixels from its centre each way, in the
    // order of Case::quadrant. The numbers run anticlockwise, so a positive quarter turn takes the
    // badge from 0 to 1.
    static constexpr std::array<std::array<int, 2>, 4> kCentres = {{{106, 144}, {74, 144}, {74, 176}, {106, 176}}};
    for (const Case& c : cases) {
        SpriteRenderer* s = AddSprite("Test/Badge", {0, 0, 0}, {2, 2});  // 64 x 64 pixels about (90, 160)
        s->flipX = c.flipX;
        s->flipY = c.flipY;
        s->GetNode()->SetLocalRotation(c.rotation);
        s->GetNode()->SetLocalScale({c.scaleX, 1, 1});
        frame = Draw();
        for (int q = 0; q < 4; ++q) {
            Rgba8 p = frame.At(kCentres[q][0], kCentres[q][1]);
            // Comparing the two truths checks all four quadrants: the badge must be where it is
            // expected and must not show in the other three. A negative scale and flipX together
            // cancel out, so the last case expects the badge back in quadrant 0.
            EXPECT_EQ(Near(p, kGreen, 8), q == c.quadrant) << c.name << " quadrant " << q << ": " << Show(p);
        }
        engine::DestroyImmediate(s->GetNode());
    }
}

// Two frames are drawn so that a count of 1 means once for the sprite and not once for each frame.
TEST_F(RenderTest, AnUnknownSpriteShowsTheMagentaPlaceholderAndWarnsOnce) {
    AddImage(canvas->GetNode(), "Mystery", "Dish/NotYetDrawn", {360, 640}, {200, 200});
    Draw();
    FrameImage frame = Draw();
    EXPECT_TRUE(Near(frame.At(90, 160), {255, 0, 255, 255})) << Show(frame.At(90, 160));
    EXPECT_EQ(log.Count("'Dish/NotYetDrawn' is not in the sprite library"), 1);
}

TEST_F(RenderTest, TextColourTagsColourTheirRuns) {
    // Without a font nothing would be lit, and the later checks would fail in a less obvious way.
    ASSERT_TRUE(renderer->Texts().FontsAvailable()) << "fonts-dejavu-core is needed";
    // Three full blocks: red, the text's own white, blue.
    AddText("<color=#FF0000>\u2588</color>\u2588<color=#0000FF>\u2588</color>", {360, 640}, {700, 400}, 160,
            TextAnchor::MiddleCenter);
    FrameImage frame = Draw();
    int x0 = 999, x1 = -1;
    for (int x = 0; x < 180; ++x) {
        // Red and white light the red channel and blue the blue one, so the two tests together
        // find the ends of all three blocks.
        if (frame.At(x, 160).r > 64 || frame.At(x, 160).b > 64) x0 = std::min(x0, x), x1 = std::max(x1, x);
    }
    ASSERT_GT(x1 - x0, 30);
    // Colours are read in the middle of each third, away from the joins, where neighbouring blocks
    // may mix in one pixel. The width is measured from the frame, so the test does not depend on
    // the font's exact advance.
    float third = (x1 - x0 + 1) / 3.0f;
    EXPECT_TRUE(Near(frame.At(static_cast<int>(x0 + third * 0.5f), 160), kRed, 8));
    EXPECT_TRUE(Near(frame.At(static_cast<int>(x0 + third * 1.5f), 160), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(Near(frame.At(static_cast<int>(x0 + third * 2.5f), 160), kBlue, 8));
    EXPECT_NEAR((x0 + x1) / 2.0, 90, 2);  // centred
}

TEST_F(RenderTest, TextsSitWhereTheirAlignmentPutsThemAndWrapAtTheirWidth) {
    ASSERT_TRUE(renderer->Texts().FontsAvailable());
    // A 150 x 150 pixel box: columns 15..164, rows 85..234.
    Text* text = AddText("\u2588", {360, 640}, {600, 600}, 80, TextAnchor::UpperLeft);
    for (int a = 0; a < 9; ++a) {
        // The nine values run row by row: a % 3 is left, centre or right and a / 3 is upper,
        // middle or lower. For 5 that is column 2 and row 1, middle right.
        text->alignment = static_cast<TextAnchor>(a);
        FrameImage frame = Draw();
        // The starting bounds lie outside the frame on the wrong side, so the first lit pixel
        // replaces all four, and x1 still at -1 means that nothing was drawn.
        int x0 = 999, x1 = -1, y0 = 999, y1 = -1;
        for (int y = 0; y < 320; ++y) {
            for (int x = 0; x < 180; ++x) {
                if (frame.At(x, y).r < 128) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        ASSERT_GE(x1, 0) << "alignment " << a;
        float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
        // The expected middle is the box's edge moved inwards by half of the measured block: a
        // block lit from column 15 to 27 has its middle at 15 + 6 = 21 when aligned left.
        float expectX = a % 3 == 0 ? 15 + (x1 - x0) / 2.0f : a % 3 == 1 ? 90 : 165 - (x1 - x0) / 2.0f;
        float expectY = a / 3 == 0 ? 85 + (y1 - y0) / 2.0f : a / 3 == 1 ? 160 : 235 - (y1 - y0) / 2.0f;
        EXPECT_NEAR(cx, expectX, 4) << "alignment " << a;
        EXPECT_NEAR(cy, expectY, 6) << "alignment " << a;
    }

    text->text = "one two three four five six seven eight nine ten";
    text->alignment = TextAnchor::UpperLeft;
    FrameImage frame = Draw();
    // Lines are counted as runs of rows with light in them, each ended by a dark row. Lines that
    // touched would count as one, so the check is for at least three and not for an exact number.
    int rows = 0, x1 = -1;
    bool inLine = false;
    for (int y = 0; y < 320; ++y) {
        bool lit = false;
        for (int x = 0; x < 180; ++x) {
            if (frame.At(x, y).r > 128) lit = true, x1 = std::max(x1, x);
        }
        if (lit && !inLine) ++rows;
        inLine = lit;
    }
    EXPECT_GE(rows, 3);
    // The box ends at column 164, with one pixel allowed for soft edges; a text that did not wrap
    // would run on past it.
    EXPECT_LE(x1, 165);
}

TEST_F(RenderTest, InterfaceStandingInTheWorldIsDrawnOverItAtAHundredUnitsAWorldUnit) {
    AddCamera();
    SpriteRenderer* ground = AddSprite("", {1, 0, 0}, {4, 4}, {0, 0, 1, 1});
    // A high sorting order on the ground shows that the bar is drawn over world sprites by its
    // kind and not by comparing orders.
    ground->sortingOrder = 100;
    Node* customer = Node::Create("Customer");
    customer->SetPosition({1, 0, 0});
    auto* rt = RectTransform::Create("PatienceBar", customer);
    rt->SetSizeDelta({200, 100});
    auto* bar = rt->GetNode()->AddComponent<Image>();
    bar->color = {1, 0, 0, 1};
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    FrameImage frame = Draw();
    // 2 x 1 world units: 64 x 32 pixels centred at (122, 160), its left half filled.
    EXPECT_TRUE(Near(frame.At(93, 160), kRed)) << Show(frame.At(93, 160));
    // The bar covers columns 90 to 153 and rows 144 to 175, with red up to column 121. This probe
    // is just inside the upper right corner of the red half; the blue ones lie in the unfilled
    // half, above the bar and to its left, where the ground shows.
    EXPECT_TRUE(Near(frame.At(119, 146), kRed)) << Show(frame.At(119, 146));
    EXPECT_TRUE(Near(frame.At(125, 160), kBlue)) << Show(frame.At(125, 160));
    EXPECT_TRUE(Near(frame.At(100, 141), kBlue)) << Show(frame.At(100, 141));
    EXPECT_TRUE(Near(frame.At(88, 160), kBlue)) << Show(frame.At(88, 160));
}

TEST_F(RenderTest, RectMasksClipTheirSubtree) {
    Image* viewport = AddImage(canvas->GetNode(), "Viewport", "", {360, 640}, {200, 200}, {0, 0, 1, 1});
    viewport->GetNode()->AddComponent<RectMask>();
    // The content reaches from y 340 to 940 in canvas units, but the viewport ends at 740. The
    // probe at y 850 is therefore inside the picture and outside the mask.
    Image* content = AddImage(viewport->GetNode(), "Content", "", {100, 100}, {600, 600}, {1, 0, 0, 1});
    FrameImage frame = Draw();
    EXPECT_TRUE(Near(AtCanvas(frame, {360, 640}), kRed));
    EXPECT_TRUE(Near(AtCanvas(frame, {360, 850}), kBlack));
    // The content has to keep its place when it changes parent. If it took 100, 100 as its centre
    // on the canvas it would end at y 400, and the probe at 850 would stay black.
    content->GetNode()->SetParent(canvas->GetNode());
    EXPECT_TRUE(Near(AtCanvas(Draw(), {360, 850}), kRed));
}

TEST_F(RenderTest, AScreenshotSavesTheFrameAsPng) {
    AddImage(canvas->GetNode(), "Egg", "Test/Egg", {360, 640}, {400, 400});
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("cookgame-render-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->Screenshot(file));
    auto loaded = FrameImage::LoadPng(file);
    ASSERT_TRUE(loaded);
    // PNG stores pixels without loss, so the picture read back must equal the frame exactly.
    EXPECT_EQ(FrameImage::Compare(*loaded, renderer->ReadFrame(), 0).largest, 0);
    std::filesystem::remove(file);
    EXPECT_FALSE(renderer->Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot write the image"));
}

// No call to DrawFrame here: each new colour can reach the frame only through the engine. After
// Detach the image turns green, yet the last frame read stays blue.
TEST_F(RenderTest, AttachedToTheEngineItDrawsEveryFrameUntilDetached) {
    renderer->AttachTo(engine);
    Image* image = AddImage(canvas->GetNode(), "Red", "", {360, 640}, {400, 400}, {1, 0, 0, 1});
    Frames(1);
    EXPECT_TRUE(Near(renderer->ReadFrame().At(90, 160), kRed));
    image->color = {0, 0, 1, 1};
    Frames(1);
    EXPECT_TRUE(Near(renderer->ReadFrame().At(90, 160), kBlue));
    renderer->Detach();
    image->color = {0, 1, 0, 1};
    Frames(1);
    EXPECT_TRUE(Near(renderer->ReadFrame().At(90, 160), kBlue));
}

TEST_F(RenderTest, AGrowingNodeIsDrawnFromItsFullSizePictureUntilItsScaleSettles) {
    Image* image = AddImage(canvas->GetNode(), "Popup", "Test/Egg", {360, 640}, {400, 400});  // 100 pixels
    for (int i = 1; i <= 5; ++i) {
        // Scales 0.6 to 1.0, one a frame. Drawing a picture for each size would leave five in the
        // cache, where the check below allows a single one.
        float s = 0.5f + 0.1f * i;
        image->GetNode()->SetLocalScale({s, s, 1});
        Draw();
    }
    EXPECT_EQ(library->CachedCount(), 1u);  // the 100 x 100 picture, scaled
    for (int i = 0; i < 10; ++i) Draw();    // held at 1.0: settled at its own size again
    // The 400 units at scale 0.7 are 280, or 70 pixels. Ten frames without a change are enough for
    // the scale to count as settled.
    image->GetNode()->SetLocalScale({0.7f, 0.7f, 1});
    for (int i = 0; i < 10; ++i) Draw();
    EXPECT_EQ(library->CachedCount(), 2u);  // and a 70 x 70 one once 0.7 has held
    // The count must still be 2 after this request, which shows that the second picture is the 70
    // x 70 one and not some size in between.
    EXPECT_NE(library->Get("Test/Egg", 70, 70), nullptr);
    EXPECT_EQ(library->CachedCount(), 2u);
}

// A small kitchen: world stations and a customer through the camera, an order panel with a button, an emoji,
// a tagged text, a bar and a radial timer.
TEST_F(RenderTest, ASmallKitchenMatchesItsGoldenPicture) {
    Camera* camera = AddCamera();
    // Half the view's height: 12.8 units over 320 rows make 25 pixels a unit, so the 1.6 unit
    // sprite is 40 pixels across.
    camera->orthographicSize = 6.4f;
    AddSprite("Test/Burnt", {-1.5f, 3, 0}, {1.6f, 1.6f});
    SpriteRenderer* customer = AddSprite("Test/Egg", {1.5f, 3, 0}, {1.4f, 1.4f});
    customer->flipX = true;
    SpriteRenderer* timer = AddSprite("Test/Ring", {-1.5f, 4.2f, 0}, {0.8f, 0.8f}, {0.4f, 0.8f, 0.3f, 1});
    // This radial fill is a world sprite and the ring further down is a canvas image, filled the
    // other way round, so both ways of drawing one are in the picture.
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->SetFillAmount(0.6f);

    Node* c = canvas->GetNode();
    Node* panel = AddImage(c, "Panel", "Test/Panel", {360, 480}, {640, 560})->GetNode();
    Text* title = AddText("Order <color=#E5534B>x2</color>", {360, 680}, {560, 80}, 56, TextAnchor::MiddleCenter);
    title->color = {0.25f, 0.16f, 0.08f, 1};
    title->fontStyle = FontStyle::Bold;
    Image* button = AddImage(panel, "Button", "Test/Button", {320, 120}, {400, 120});
    AddImage(button->GetNode(), "Icon", "Test/Egg", {70, 60}, {90, 90});
    Image* bar = AddImage(panel, "Bar", "Test/Bar", {320, 300}, {480, 48});
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.7f);
    Image* ring = AddImage(panel, "Ring", "Test/Ring", {540, 430}, {120, 120}, {0.9f, 0.6f, 0.1f, 1});
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillClockwise = false;
    ring->SetFillAmount(0.35f);
    // Half-transparent and last among its siblings, so it blends with whatever lies under the top
    // 20 rows.
    AddImage(c, "Shade", "", {360, 1240}, {720, 80}, {0, 0, 0, 0.5f});

    FrameImage frame = Draw();
    std::filesystem::path golden = std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR) / "render" / "kitchen_180x320.png";
    // Only the value 1 rewrites the golden picture. The test then goes on to load and compare it,
    // so an update run also checks that the file was written and can be read back.
    if (const char* update = std::getenv("COOKGAME_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        ASSERT_TRUE(frame.SavePng(golden));
    }
    auto expected = FrameImage::LoadPng(golden);
    ASSERT_TRUE(expected) << "no golden picture: run with COOKGAME_UPDATE_GOLDEN=1";
    // Unlike the comparisons between renderers, this one is made with a file, and a channel may be
    // off by up to 8; a single pixel beyond that fails the test.
    FrameImage::Difference d = FrameImage::Compare(frame, *expected, 8);
    if (d.pixelsOver > 0) {
        std::filesystem::path actual = std::filesystem::temp_directory_path() / "kitchen_180x320.actual.png";
        frame.SavePng(actual);
        ADD_FAILURE() << d.pixelsOver << " pixels differ by up to " << d.largest << "; this frame: " << actual;
    }
    // The three world sprites are the dish, the customer and the timer. The timer counts again as
    // a radial fill, together with the ring in the panel.
    EXPECT_EQ(renderer->LastFrame().sprites, 3);
    EXPECT_EQ(renderer->LastFrame().radialFills, 2);
    // A warning about a sprite or font would mean that the picture was drawn with something else
    // in its place, so the log has to stay empty.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace

// A renderer that keeps its last frame and one that draws every frame whole, both over the same tree: each change
// of a table is drawn by both, and the pixels must be the same to the last bit.
class RetainedFrameTest : public RenderTest {
protected:
    // Both renderers share one library and so draw from the same pictures; a difference can then
    // only come from what is kept and redrawn.
    RetainedFrameTest() { CompareWith(library); }
    // The scene of the changes: a panel, a flipped world sprite, overlapping pictures at odd pixel offsets, a
    // radial timer, a horizontal fill, a half-transparent shade and a text.
    void BuildScene() {
        // The uneven numbers put edges between pixels: the panel's centre at 361, 479 is 90.25
        // pixels across and 119.75 up. Soft edges are where an area redrawn too small, or blended
        // twice, would show.
        Camera* camera = AddCamera();
        camera->orthographicSize = 6.4f;
        sprite = AddSprite("Test/Burnt", {-1.3f, 3.1f, 0}, {1.6f, 1.6f});
        sprite->flipX = true;
        Node* c = canvas->GetNode();
        panel = AddImage(c, "Panel", "Test/Panel", {361, 479}, {642, 562});
        // Egg, ring and bar become children 0, 1 and 2 of the panel, an order that the sibling
        // swaps in the table of changes depend on.
        egg = AddImage(panel->GetNode(), "Egg", "Test/Egg", {203, 161}, {150, 150});
        ring = AddImage(panel->GetNode(), "Ring", "Test/Ring", {541, 431}, {122, 122}, {0.9f, 0.6f, 0.1f, 1});
        ring->fillMethod = FillMethod::Radial360;
        ring->SetFillAmount(0.4f);
        bar = AddImage(panel->GetNode(), "Bar", "Test/Bar", {321, 301}, {482, 46});
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(0.55f);
        shade = AddImage(c, "Shade", "", {363, 1001}, {502, 202}, {0, 0, 0.4f, 0.5f});
        label = AddText("Order x2", {361, 1101}, {400, 80}, 48, TextAnchor::MiddleCenter);
    }
    // These stay null until BuildScene has run, so a test calls it before touching any of them.
    SpriteRenderer* sprite = nullptr;
    Image* panel = nullptr;
    Image* egg = nullptr;
    Image* ring = nullptr;
    Image* bar = nullptr;
    Image* shade = nullptr;
    Text* label = nullptr;
};

// Equal pixels alone would also come from a renderer that redraws everything, so the statistics
// are checked too: a first frame is whole, a still one touches no pixel, and a tint stays within
// 7200 of the 57600 pixels, against about 1444 for the egg itself.
TEST_F(RetainedFrameTest, AStillFrameRedrawsNothingAndAChangeOnlyItsArea) {
    BuildScene();
    EXPECT_TRUE(DrawBoth("first frame").fullRedraw);
    Renderer::FrameStats still = DrawBoth("still frame");
    EXPECT_FALSE(still.fullRedraw);
    EXPECT_EQ(still.redrawnPixels, 0);
    egg->color = {1, 0.5f, 0.5f, 1};
    Renderer::FrameStats tinted = DrawBoth("tinted egg");
    EXPECT_FALSE(tinted.fullRedraw);
    EXPECT_GT(tinted.redrawnPixels, 0);
    EXPECT_LT(tinted.redrawnPixels, 180 * 320 / 8) << "about the egg's 38 x 38 pixels";
}

// Declared ahead because the two types need each other: a change takes the fixture by reference,
// and the fixture is parametrised by the change.
class RetainedChangeTest;
// A named change applied before each compared frame. It is a plain function pointer, so the
// lambdas of the table cannot capture anything and must work from the fixture and the step number.
struct RetainedChange {
    const char* name;
    void (*change)(RetainedChangeTest&, int step);
};
// GoogleTest finds this by argument type and prints the name. Without it, it would fall back to
// the bytes of the struct, which hold two pointers.
void PrintTo(const RetainedChange& change, std::ostream* os) {
    *os << change.name;
}

// The scene's fields are protected in the base fixture, and the lambdas of the table are not
// members, so they reach the fields through these public accessors.
class RetainedChangeTest : public RetainedFrameTest, public ::testing::WithParamInterface<RetainedChange> {
public:
    Image* Egg() { return egg; }
    Image* Ring() { return ring; }
    Image* Bar() { return bar; }
    Image* Shade() { return shade; }
    Image* Panel() { return panel; }
    Text* Label() { return label; }
    SpriteRenderer* Sprite() { return sprite; }
    static Image* Add(Node* parent, Vec2 centre, Vec2 size) {
        // At alpha 0.7 the picture beneath shows through, so leaving out or repeating a layer
        // changes the colour.
        return AddImage(parent, "Crumb", "Test/Square", centre, size, {0.2f, 0.9f, 0.3f, 0.7f});
    }
};

TEST_P(RetainedChangeTest, EveryFrameMatchesAWholeRedraw) {
    BuildScene();
    // Gives the first renderer a kept frame, so that step 0 is already a change to an existing
    // picture.
    DrawBoth("first frame");
    for (int step = 0; step < 12; ++step) {
        GetParam().change(*this, step);
        DrawBoth(std::string(GetParam().name) + " step " + std::to_string(step));
    }
}

using F = RetainedChangeTest;
// Each change runs for steps 0 to 11 and is compared after every step, so an error left behind by
// one partial redraw is seen at once or in a later frame. The last case puts the ring at index 2
// on even steps and 0 on odd ones, changing only the drawing order of pictures that stay where
// they are.
INSTANTIATE_TEST_SUITE_P(
    Changes, RetainedChangeTest,
    ::testing::Values(
        RetainedChange{"MoveByOddSteps",
                       [](F& t, int s) {
                           // A step is 1.825 pixels to the right and 0.775 down, so the egg lands
                           // on a new fraction of a pixel nearly every time, and its old area has
                           // to be cleared as well.
                           t.Egg()->GetNode()->SetLocalPosition({203.0f + s * 7.3f, 161.0f - s * 3.1f, 0});
                       }},
        RetainedChange{"GrowAndShrink",
                       [](F& t, int s) {
                           // The scale climbs from 0.6 to 1.02 over seven steps and drops back to
                           // 0.6 at step 7, a sudden shrink that uncovers a wide border.
                           float k = 0.6f + 0.07f * static_cast<float>(s % 7);
                           t.Egg()->GetNode()->SetLocalScale({k, k, 1});
                       }},
        RetainedChange{"Rotate", [](F& t, int s) { t.Egg()->GetNode()->SetLocalRotation(static_cast<float>(s) * 13); }},
        RetainedChange{"RadialAndBarFills",
                       [](F& t, int s) {
                           // The ring runs down from full to a twelfth while the bar grows from
                           // empty to full at step 11, so the ends of the range are drawn as well
                           // as the parts between.
                           t.Ring()->SetFillAmount(1 - static_cast<float>(s) / 12);
                           t.Bar()->SetFillAmount(static_cast<float>(s) / 11);
                       }},
        RetainedChange{"SpriteFlipAndSwap",
                       [](F& t, int s) {
                           // The picture changes on every step and the world sprite's vertical
                           // flip on every third, while the sprite moves 0.11 units, or 2.75
                           // pixels. It also keeps the horizontal flip from BuildScene.
                           t.Egg()->sprite = s % 2 ? "Test/Burnt" : "Test/Egg";
                           t.Sprite()->flipY = s % 3 == 0;
                           t.Sprite()->GetNode()->SetPosition({-1.3f + s * 0.11f, 3.1f, 0});
                       }},
        RetainedChange{"FadeAndHide",
                       [](F& t, int s) {
                           // Alpha goes 0, 0.25, 0.5, 0.75, 1 and starts again, passing both the
                           // invisible and the opaque case. The panel is hidden on steps 3, 7 and
                           // 11 together with its children and comes back on the step after.
                           t.Shade()->color.a = static_cast<float>(s % 5) / 4;
                           t.Panel()->GetNode()->SetActive(s % 4 != 3);
                       }},
        RetainedChange{"TextChangesAndMoves",
                       [](F& t, int s) {
                           // The text grows from one digit to two at step 2, so its width changes
                           // while it moves 1.25 pixels to the left each step.
                           t.Label()->text = "Order x" + std::to_string(s * 7);
                           t.Label()->GetNode()->SetLocalPosition({361.0f - s * 5, 1101, 0});
                       }},
        RetainedChange{"PicturesComeAndGo",
                       [](F& t, int s) {
                           // A crumb is added on steps 0, 3, 6 and 9 and removed two steps later,
                           // with a still frame between. The egg has no other children, so child 0
                           // is that crumb.
                           if (s % 3 == 0) {
                               F::Add(t.Egg()->GetNode(), {20.0f + s * 9, 30}, {33, 29});
                           } else if (s % 3 == 2) {
                               // Runs only after a step that added a crumb, so the child exists.
                               Destroy(t.Egg()->GetNode()->Child(0));
                           }
                       }},
        RetainedChange{"OrderOfSiblingsSwaps",
                       [](F& t, int s) { t.Ring()->GetNode()->SetSiblingIndex(s % 2 ? 0 : 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Pixels under a spotlight can change without any change to the image that carries it, so the
// statistics must report a whole redraw for as long as one is or was in the frame.
TEST_F(RetainedFrameTest, TheSpotlightAndAResizeAreDrawnWhole) {
    BuildScene();
    DrawBoth("first frame");
    auto spotlight = std::make_shared<Material>(kHighlightMaterialName);
    // Radii and positions are set through the material and not the image. The later move changes
    // _PosX1 alone.
    spotlight->SetFloat("_RadiusX1", 0.2f);
    spotlight->SetFloat("_RadiusY1", 0.2f);
    spotlight->SetFloat("_PosX1", 0.5f);
    spotlight->SetFloat("_PosY1", 0.5f);
    Image* backdrop = AddImage(canvas->GetNode(), "Backdrop", "", {360, 640}, {720, 1280}, {0, 0, 0, 0.6f});
    backdrop->SetMaterial(spotlight);
    EXPECT_TRUE(DrawBoth("spotlight opens").fullRedraw);
    spotlight->SetFloat("_PosX1", 0.3f);  // moves with nothing else changed
    EXPECT_TRUE(DrawBoth("spotlight moves").fullRedraw);
    backdrop->GetNode()->SetActive(false);
    EXPECT_TRUE(DrawBoth("spotlight gone").fullRedraw) << "the last frame had the spotlight";
    // Two frames without a spotlight are needed: the first clears it away, and only the second has
    // a clean frame to build on.
    EXPECT_FALSE(DrawBoth("after the spotlight").fullRedraw);
    // Ends at the size it started from, so comparing sizes before and after would find no change;
    // the frame must be drawn whole all the same. The other renderer keeps its size throughout,
    // and the two pictures can still be compared.
    renderer->Resize(200, 320);
    renderer->Resize(180, 320);
    EXPECT_TRUE(DrawBoth("after a resize").fullRedraw);
}

// A cover over the whole canvas, opaque but for its rounded corners, as a loading screen over a level being made
// ready: what it hides is left out of the frame and its new pictures are drawn on the library's pool, the rows
// that show under the corners first. Every frame must have the pixels of a renderer that draws all of it itself.
class CoveredPicturesTest : public RenderTest {
protected:
    // The base fixture has already loaded its sprites into the shared library; this adds the cover
    // and the floor and turns on pool drawing for the first renderer only.
    CoveredPicturesTest() {
        static constexpr const char* kCoverSprites = R"({"sprites": [
            {"id": "Test/Cover", "background": "roundedRect", "color": "#3050A0", "radius": 0.05, "shade": 0.2},
            {"id": "Test/Floor", "background": "roundedRect", "color": "#C08040", "radius": 0, "shade": 0.4}]})";
        library->LoadText(kCoverSprites, "test sprites");
        renderer->SetBackgroundPictures(true);
        // The renderer to compare with draws from a library of its own, every picture before its frame.
        auto own = std::make_shared<SpriteLibrary>();
        // With a shared library, the comparing renderer would fill the cache that the first
        // renderer draws from, and the counts of pictures put off or cached would no longer tell
        // what the pool did.
        own->LoadText(kSprites, "test sprites");
        own->LoadText(kCoverSprites, "test sprites");
        CompareWith(own);
        cover = AddImage(canvas->GetNode(), "Cover", "Test/Cover", {360, 640}, {720, 1280});
    }
    // What the cover hides, made after the cover has been shown.
    void BuildUnderTheCover() {
        Node* c = canvas->GetNode();
        // The floor reaches the canvas's bottom edge, so some of its rows show under the cover's
        // two lower corners, while the panel, egg and button lie wholly behind the opaque part.
        AddImage(c, "Floor", "Test/Floor", {360, 240}, {720, 480});
        AddImage(c, "Panel", "Test/Panel", {361, 679}, {642, 562});
        AddImage(c, "Egg", "Test/Egg", {203, 661}, {150, 150});
        AddImage(c, "Button", "Test/Button", {500, 300}, {240, 96});
        // A radial timer reaching into a corner: triangles, drawn whole when any of it shows.
        Image* timer = AddImage(c, "Timer", "Test/Ring", {50, 50}, {140, 140}, {0.9f, 0.6f, 0.1f, 1});
        timer->fillMethod = FillMethod::Radial360;
        timer->SetFillAmount(0.7f);
        AddText("Level 1", {360, 1200}, {400, 80}, 48, TextAnchor::MiddleCenter);
        // Everything above was added after the cover and would be drawn over it; moving the cover
        // to the end hides it again.
        cover->GetNode()->SetAsLastSibling();
    }
    Image* cover = nullptr;
};

// Follows the pictures through one life: put off while hidden, drawn on the pool, given textures,
// then shown. The order of the frames matters, as each count depends on what the frames before it
// left done.
TEST_F(CoveredPicturesTest, CoveredPicturesAreDrawnOnThePoolAndShownOnceUncovered) {
    ASSERT_TRUE(library->EmojiFontAvailable()) << "fonts-noto-color-emoji is needed";
    DrawBoth("the cover alone");
    BuildUnderTheCover();
    Renderer::FrameStats covered = DrawBoth("covered");
    EXPECT_GE(covered.leftOut, 4) << "the panel, the egg, the button and the text are hidden";
    EXPECT_EQ(covered.picturesLater, 3) << "the panel, the egg and the button; the timer shows in its corner";
    EXPECT_EQ(covered.strips, 1) << "the floor's bottom rows show under the cover's corners";

    // Waits for the pool, so the counts that follow do not depend on how fast its threads run.
    library->FinishDrawing();
    // Taken before the next frame, which is the one expected to make the new textures. The three
    // pictures put off and the floor account for the four.
    size_t textures = renderer->TextureCount();
    EXPECT_EQ(DrawBoth("covered, the pool's pictures done").strips, 1) << "the floor's rows until it has a texture";
    EXPECT_GE(renderer->TextureCount(), textures + 4) << "their textures made while still covered";
    EXPECT_EQ(DrawBoth("covered, every texture made").strips, 0);

    // An equal count after uncovering shows that the frame found its pictures in the library and
    // had to add none.
    size_t cached = library->CachedCount();
    cover->GetNode()->SetActive(false);
    Renderer::FrameStats shown = DrawBoth("uncovered");
    EXPECT_EQ(shown.leftOut, 0);
    EXPECT_EQ(library->CachedCount(), cached) << "every picture came from the pool";

    cover->GetNode()->SetActive(true);
    // A cover that lets anything through hides nothing, so the same node in the same place must
    // stop leaving pictures out.
    cover->color.a = 0.6f;
    EXPECT_EQ(DrawBoth("under a see-through cover").leftOut, 0);
    cover->color.a = 1;
    // Moved 400 units up, the cover begins at y 400, and its edge crosses the panel and the floor,
    // so pictures are partly hidden.
    cover->GetNode()->SetLocalPosition({360, 1040, 0});  // the lower part of the canvas shows
    DrawBoth("half uncovered");
}

// Uncovered before the pool is done, a picture is drawn for the frame that shows it.
TEST_F(CoveredPicturesTest, APictureUncoveredBeforeThePoolIsDoneIsDrawnForTheFrame) {
    // Nothing here waits for the pool before uncovering, so its work may be finished, half done or
    // not begun. The pixels must match in each case.
    DrawBoth("the cover alone");
    BuildUnderTheCover();
    DrawBoth("covered");
    cover->GetNode()->SetActive(false);
    DrawBoth("uncovered at once");
    library->FinishDrawing();
    // Pictures that the pool finishes late must not alter a frame that already shows them.
    DrawBoth("after the pool");
}
