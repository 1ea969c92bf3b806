// Anchored rectangles: sizes and places for point and stretched anchors, and what a resize keeps.
#include "platform/ui/rect_transform.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/resources.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

// Builds small trees of anchored rectangles, changes one thing and compares the resulting sizes
// and places with values worked out by hand. On each axis a size is the span between the anchors
// in the parent plus sizeDelta, and anchoredPosition is the pivot's offset from its reference
// point between the anchors. The first table covers placement, the single tests cover what stays
// fixed when a parent changes, and the last table reads a size, changes something it depends on
// and reads it again.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct AnchorCase {
    std::string name;
    // With both anchors at one point sizeDelta is the size itself; with stretched anchors it is
    // the difference from the parent, so -20 in a parent 400 wide gives 380.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inParent;  // expected, in the parent's space (the parent is 400 x 200 around its centre)
    // This is where the pivot lands, not a corner or the centre: with an upper left pivot at (5,
    // -5) from the parent's corner (100, 500) it is (105, 495).
    Vec2 onCanvas;  // expected Node::Position()
};

void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, RectAndPositionFollowAnchorsPivotAndOffsets) {
    const AnchorCase& c = GetParam();
    // The parent spans canvas x 100..500 and y 300..500.
    auto* parent = AddRect(CanvasNode(), "Panel", {300, 400}, {400, 200});
    auto* rt = RectTransform::Create("Element", parent->GetNode());
    rt->SetPivot(c.pivot);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(rt->RectInParent(), c.inParent);
    EXPECT_FLOAT_EQ(rt->GetNode()->Position().x, c.onCanvas.x);
    EXPECT_FLOAT_EQ(rt->GetNode()->Position().y, c.onCanvas.y);
    // Reads back the offset that was set, which must come out unchanged for stretched anchors too.
    EXPECT_EQ(rt->AnchoredPosition(), c.anchoredPosition);
    Rect world = rt->WorldRect();
    // The parent's centre is at canvas (300, 400) and nothing is scaled, so the two rectangles
    // differ by just that offset.
    EXPECT_FLOAT_EQ(world.x, c.inParent.x + 300);
    EXPECT_FLOAT_EQ(world.y, c.inParent.y + 400);
}

// Worked through for the lower right case: the anchor is the parent's corner (200, -100), and
// adding (-30, 20) puts the pivot at (170, -80). With a centre pivot, half of 60 x 40 comes off,
// so the rectangle starts at (140, -100). On the canvas the pivot is at (300 + 170, 400 - 80) =
// (470, 320).
INSTANTIATE_TEST_SUITE_P(Anchors, AnchorTest,
                         ::testing::Values(AnchorCase{"PointAtCentre",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {10, 20},
                                                      {50, 30},
                                                      {-15, 5, 50, 30},
                                                      {310, 420}},
                                           AnchorCase{"PointAtUpperLeftWithPivotUpperLeft",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {5, -5},
                                                      {40, 20},
                                                      {-195, 75, 40, 20},
                                                      {105, 495}},
                                           AnchorCase{"PointAtLowerRightWithPivotCentre",
                                                      {1, 0},
                                                      {1, 0},
                                                      {0.5f, 0.5f},
                                                      {-30, 20},
                                                      {60, 40},
                                                      {140, -100, 60, 40},
                                                      {470, 320}},
                                           AnchorCase{"StretchedWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -10},
                                                      {-190, -95, 380, 190},
                                                      {300, 400}},
                                           AnchorCase{"StretchedAlongTheBottomWithPivotBottom",
                                                      {0, 0},
                                                      {1, 0},
                                                      {0.5f, 0},
                                                      {0, 10},
                                                      {0, 30},
                                                      {-200, -90, 400, 30},
                                                      {300, 310}},
                                           AnchorCase{"StretchedWithOffCentrePivot",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0},
                                                      {15, 5},
                                                      {-30, -10},
                                                      {-185, -95, 370, 190},
                                                      {115, 305}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(UiTest, CanvasFillsTheCanvasAreaAroundItsCentre) {
    // The canvas node sits at the centre of its 720 x 1280 area, while canvas coordinates count
    // from the lower left corner, as the filled rectangle below shows.
    EXPECT_EQ(CanvasNode()->Position(), Vec3(360, 640, 0));
    auto* full = RectTransform::Create("Full", CanvasNode());
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    ExpectRect(full->WorldRect(), {0, 0, 720, 1280});
}

TEST_F(UiTest, ResizingKeepsEveryChildOnItsAnchors) {
    auto* panel = AddRect(CanvasNode(), "Panel", {360, 640}, {400, 200});
    auto* band = RectTransform::Create("Band", panel->GetNode());  // stretched across the top
    band->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the upper edge, the offset of -10 is the gap below the panel's top, and
    // the band's height extends downwards from there.
    band->SetPivot({0.5f, 1});
    band->SetSizeDelta({-20, 40});
    band->SetAnchoredPosition({0, -10});
    auto* close = RectTransform::Create("Close", band->GetNode());  // on the band's right end
    close->SetAnchors({1, 0.5f}, {1, 0.5f});
    close->SetSizeDelta({30, 30});
    close->SetAnchoredPosition({-20, 0});

    // Resizing leaves the panel's pivot at (360, 640), so it grows equally both ways: x 160..560
    // becomes 60..660.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 300);

    // Panel: x 60..660, y 490..790. Band: 10 in from each side, 10 below the top, 40 high.
    ExpectRect(band->WorldRect(), {70, 740, 580, 40});
    // The band's right end is at 650 and its middle at y 760. 20 in from the end puts the centre
    // at (630, 760), and half of 30 x 30 off that gives (615, 745). This child is two levels below
    // the resized panel, so the change has to travel through the band.
    ExpectRect(close->WorldRect(), {615, 745, 30, 30});
    // The offset is the value that is kept; the node's position is what follows the parent.
    EXPECT_EQ(close->AnchoredPosition(), Vec2(-20, 0));

    // Moving a node directly is the same as moving its anchored position.
    band->GetNode()->SetLocalPosition(band->GetNode()->LocalPosition() + Vec3(5, 0, 0));
    // The 5 units moved add to the offset (0, -10); the anchors and the size are not involved.
    EXPECT_EQ(band->AnchoredPosition(), Vec2(5, -10));
}

// A canvas anchors in its reference resolution: a new one moves and resizes what is anchored in it.
TEST_F(UiTest, ANewReferenceResolutionKeepsTheCanvasChildrenOnTheirAnchors) {
    // Tied to the upper right corner, so a new resolution should move it without resizing it. The
    // band below is stretched along the bottom and should change its width instead.
    auto* corner = RectTransform::Create("Corner", CanvasNode());
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetSizeDelta({40, 40});
    corner->SetAnchoredPosition({-30, -30});
    auto* band = RectTransform::Create("Band", CanvasNode());
    band->SetAnchors({0, 0}, {1, 0});
    band->SetPivot({0.5f, 0});
    band->SetSizeDelta({0, 100});

    canvas->SetReferenceResolution({1080, 1920});

    EXPECT_EQ(corner->AnchoredPosition(), Vec2(-30, -30));
    // The centre is 30 in from the new corner, at (1050, 1890); half of 40 x 40 off that gives
    // (1030, 1870).
    ExpectRect(corner->WorldRect(), {1030, 1870, 40, 40});
    ExpectRect(band->WorldRect(), {0, 0, 1080, 100});
}

// A node may hold a second rectangle: its children still anchor in the first, also while the second reshapes.
TEST_F(UiTest, ChildrenAnchorInTheFirstRectangleOfTheirNode) {
    auto* first = AddRect(CanvasNode(), "Panel", {360, 640}, {400, 200});
    auto* second = first->GetNode()->AddComponent<RectTransform>();
    auto* child = RectTransform::Create("Child", first->GetNode());
    child->SetAnchors({1, 1}, {1, 1});
    child->SetSizeDelta({20, 20});
    child->SetAnchoredPosition({-10, -10});
    // Taken before the second rectangle changes, as the reference for the child not having moved
    // at all.
    const Vec3 before = child->GetNode()->Position();

    second->SetSizeDelta({50, 50});
    // Stretching makes the second rectangle far larger than the panel, so a child anchored in it
    // by mistake would visibly move.
    second->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(child->GetNode()->Position(), before);
    EXPECT_EQ(child->AnchoredPosition(), Vec2(-10, -10));

    first->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    // The first rectangle now spans x 60..660 with its top still at 740. The child's centre is 10
    // in from that corner, at (650, 730).
    ExpectRect(child->WorldRect(), {640, 720, 20, 20});
}

// A rectangle keeps its worked-out size until something it anchors in changes. Each change below reaches a
// rectangle two levels down whose size was asked for (and kept) just before.
struct RectChain {
    Canvas* canvas;
    RectTransform* panel;  // 400 x 200, stretched in the canvas
    RectTransform* band;   // the panel less 20 each way
    // Its size is what the cases compare. A case may point this at another rectangle, since the
    // test reads it again after the change.
    RectTransform* fill;   // the band's left half
    RectTransform* other;  // 300 x 100
    Node* plain;           // no rectangle
    // Runs one frame on behalf of a change, for cases whose effect lands only when a frame ends.
    std::function<void()> frame;
};

struct RectChangeCase {
    std::string name;
    std::function<void(RectChain&)> change;
    // Width and height expected of fill after the change.
    Vec2 fillSize;
};

void PrintTo(const RectChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class RectChangeTest : public UiTest, public ::testing::WithParamInterface<RectChangeCase> {};

TEST_P(RectChangeTest, AKeptRectangleFollowsWhatItAnchorsIn) {
    RectChain c{canvas,
                RectTransform::Create("Panel", CanvasNode()),
                nullptr,
                nullptr,
                AddRect(CanvasNode(), "Other", {360, 200}, {300, 100}),
                CanvasNode()->AddChild("Plain"),
                [this] { Frames(1); }};
    c.panel->SetAnchors({0, 0}, {1, 1});
    // Stretched in 720 x 1280, so the size is 720 - 320 = 400 by 1280 - 1080 = 200.
    c.panel->SetSizeDelta({-320, -1080});
    c.band = RectTransform::Create("Band", c.panel->GetNode());
    c.band->SetAnchors({0, 0}, {1, 1});
    c.band->SetSizeDelta({-20, -20});
    c.fill = RectTransform::Create("Fill", c.band->GetNode());
    c.fill->SetAnchors({0, 0}, {0.5f, 1});
    c.fill->SetSizeDelta({0, 0});
    // Checks the starting size, half of 380 by 180, and also makes the rectangle work out and keep
    // it. Without this read the later one could be worked out fresh, and a change that fails to
    // reach a kept size would go unnoticed.
    ASSERT_EQ(Vec2(c.fill->Width(), c.fill->Height()), Vec2(190, 180));

    GetParam().change(c);
    EXPECT_EQ(Vec2(c.fill->Width(), c.fill->Height()), GetParam().fillSize);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RectChangeTest,
    ::testing::Values(RectChangeCase{"GrandparentResized",
                                     [](RectChain& c) {
                                         // The panel becomes 600 wide, the band 580 and its left
                                         // half 290.
                                         c.panel->SetSizeDelta({-120, -1080});
                                     },
                                     {290, 180}},
                      RectChangeCase{"ParentReanchored",
                                     [](RectChain& c) {
                                         // The band now takes half of the panel's 400 less 20,
                                         // which is 180, and fill takes half of that.
                                         c.band->SetAnchors({0, 0}, {0.5f, 1});
                                     },
                                     {90, 180}},
                      RectChangeCase{"OwnSizeChanged",
                                     [](RectChain& c) {
                                         // Adds to the anchored span of 190 x 180: 190 + 10 = 200
                                         // and 180 - 80 = 100.
                                         c.fill->SetSizeDelta({10, -80});
                                     },
                                     {200, 100}},
                      RectChangeCase{"CanvasResolutionChanged",
                                     [](RectChain& c) {
                                         // The change starts three levels up: the panel becomes
                                         // 760 x 840, the band 740 x 820 and fill 370 x 820.
                                         c.canvas->SetReferenceResolution({1080, 1920});
                                     },
                                     {370, 820}},
                      RectChangeCase{"ParentMovedUnderAnotherRectangle",
                                     [](RectChain& c) { c.band->GetNode()->SetParent(c.other->GetNode()); },
                                     {140, 80}},
                      RectChangeCase{"GrandparentNodeGainsItsFirstRectangle",
                                     [](RectChain& c) {
                                         // The band now hangs under a node without a rectangle.
                                         // The read on the next line makes fill keep a size for
                                         // that state, so that adding the rectangle has something
                                         // to outdate.
                                         c.band->GetNode()->SetParent(c.plain);
                                         (void)c.fill->LocalRect();
                                         // The band becomes 80 x 80 in it and fill half as wide,
                                         // 40 x 80.
                                         c.plain->AddComponent<RectTransform>();  // 100 x 100
                                     },
                                     {40, 80}},
                      RectChangeCase{"GrandparentFirstRectangleRemoved",
                                     [](RectChain& c) {
                                         // As long as the panel's first rectangle exists this one
                                         // has no effect on the children. The read that follows
                                         // keeps a size still based on the first.
                                         c.panel->GetNode()->AddComponent<RectTransform>();  // 100 x 100, second
                                         (void)c.fill->LocalRect();
                                         // The cast makes this destroy the component alone; the
                                         // node has to stay, since the band hangs under it.
                                         Destroy(static_cast<Component*>(c.panel));
                                         // The component goes at the end of the frame. From then
                                         // on the 100 x 100 rectangle is the node's first, and the
                                         // band and fill must follow it.
                                         c.frame();
                                     },
                                     {40, 80}},
                      RectChangeCase{"TreeBuiltDetachedThenInstantiated",
                                     [](RectChain& c) {
                                         // Owned by this pointer and not part of the scene until
                                         // it is handed over below.
                                         auto tree = std::make_unique<Node>("Loose");
                                         auto* band = tree->AddComponent<RectTransform>();
                                         band->SetAnchors({0, 0}, {1, 1});
                                         band->SetSizeDelta({-20, -20});
                                         // Replaces the rectangle under test, so the final
                                         // comparison reads the new tree and not the one the test
                                         // built.
                                         c.fill = RectTransform::Create("Fill", tree.get());
                                         c.fill->SetAnchors({0, 0}, {0.5f, 1});
                                         c.fill->SetSizeDelta({0, 0});
                                         (void)c.fill->LocalRect();
                                         // Gives up ownership of the tree. Its nodes have to be
                                         // taken over as they are, because c.fill still points
                                         // into them. In the 300 x 100 rectangle the band becomes
                                         // 280 x 80 and fill 140 x 80, replacing the size kept
                                         // while the tree was loose.
                                         Instantiate(std::move(tree), c.other->GetNode());
                                     },
                                     {140, 80}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
