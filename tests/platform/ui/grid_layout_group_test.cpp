// Grid cells with padding and spacing, and layouts that follow their children.
#include "platform/ui/grid_layout_group.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/resources.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(UiTest, GridPlacesThreeByTwoCellsInsidePaddingWithSpacing) {
    // A 400 x 300 grid whose upper left corner is at canvas (100, 800).
    auto* rt = AddRect(CanvasNode(), "Grid", {300, 650}, {400, 300});
    auto* grid = rt->GetNode()->AddComponent<GridLayoutGroup>();
    grid->padding = {10, 10, 20, 5};
    grid->cellSize = {100, 50};
    grid->spacing = {15, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(RectTransform::Create("Cell" + std::to_string(i), rt->GetNode()));
    cells[2]->GetNode()->SetActive(false);  // hidden children take no cell
    cells.erase(cells.begin() + 2);

    Frames(1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int col = i % 3;
        int row = i / 3;
        float left = 100 + 10 + col * 115;
        float top = 800 - 20 - row * 60;
        ExpectRect(cells[i]->WorldRect(), {left, top - 50, 100, 50});
    }

    // A child shown again is laid out at the next LateUpdate; fitting sizes the grid to its rows.
    Node* hidden = rt->GetNode()->Find("Cell2");
    hidden->SetActive(true);
    grid->fitHeight = true;
    Frames(1);
    EXPECT_FLOAT_EQ(rt->Height(), 20 + 5 + 3 * 50 + 2 * 10);
    float newTop = 650 + rt->Height() / 2;  // the grid kept its centre pivot in place
    ExpectRect(hidden->GetComponent<RectTransform>()->WorldRect(), {100 + 10 + 2 * 115, newTop - 20 - 50, 100, 50});
    ExpectRect(cells[5]->WorldRect(), {100 + 10, newTop - 20 - 2 * 60 - 50, 100, 50});
}

TEST_F(UiTest, RowKeepsChildSizesAndAlignsTheBlock) {
    auto* rt = AddRect(CanvasNode(), "Row", {250, 150}, {300, 100});  // x 100..400, y 100..200
    auto* row = rt->GetNode()->AddComponent<HorizontalLayoutGroup>();
    row->padding.left = 10;
    row->spacing = 5;
    row->childAlignment = TextAnchor::MiddleCenter;
    float widths[] = {50, 80, 30};
    std::vector<RectTransform*> items;
    for (float w : widths) items.push_back(AddRect(rt->GetNode(), "Item", {0, 0}, {w, 40}));
    row->LayOut();
    // Block 170 wide in the 290 after padding: starts 60 further in, at x = 100 + 10 + 60.
    ExpectRect(items[0]->WorldRect(), {170, 130, 50, 40});
    ExpectRect(items[1]->WorldRect(), {225, 130, 80, 40});
    ExpectRect(items[2]->WorldRect(), {310, 130, 30, 40});
    EXPECT_EQ(row->PreferredSize(), Vec2(10 + 170, 40));
}

// A group lays out again at the next frame after any change of what its layout was made for, and not otherwise: a
// child moved by hand stays where it was put until then.
struct Row {
    RectTransform* rect;
    HorizontalLayoutGroup* group;
    std::vector<RectTransform*> items;
    Node* hidden;  // a rectangle not laid out
    Node* plain;   // a child without a rectangle
};

struct RelayoutCase {
    std::string name;
    std::function<void(Row&)> change;
    bool laysOut;
    // When set: a frame passes after the change (a destroy lands at its end), then this runs.
    std::function<void(Row&)> afterAFrame = nullptr;
};

void PrintTo(const RelayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RelayoutTest : public UiTest, public ::testing::WithParamInterface<RelayoutCase> {};

TEST_P(RelayoutTest, AGroupLaysOutAgainAfterAChangeOfItsInputs) {
    Row row{AddRect(CanvasNode(), "Row", {250, 150}, {300, 100}), nullptr, {}, nullptr, nullptr};
    row.group = row.rect->GetNode()->AddComponent<HorizontalLayoutGroup>();
    row.group->spacing = 5;
    for (float w : {50.0f, 80.0f, 30.0f}) row.items.push_back(AddRect(row.rect->GetNode(), "Item", {0, 0}, {w, 40}));
    row.hidden = AddRect(row.rect->GetNode(), "Hidden", {0, 0}, {20, 40})->GetNode();
    row.hidden->SetActive(false);
    row.plain = row.rect->GetNode()->AddChild("Plain");
    Frames(1);

    GetParam().change(row);
    if (GetParam().afterAFrame) {
        Frames(1);
        GetParam().afterAFrame(row);
    }
    row.items[0]->SetAnchoredPosition({999, 999});
    Frames(1);
    EXPECT_EQ(row.items[0]->AnchoredPosition() != Vec2(999, 999), GetParam().laysOut);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RelayoutTest,
    ::testing::Values(
        RelayoutCase{"NothingChanged", [](Row&) {}, false},
        RelayoutCase{"ChildResized",
                     [](Row& r) {
                         r.items[2]->SetSizeDelta({60, 40});
                     },
                     true},
        RelayoutCase{"ChildHidden", [](Row& r) { r.items[2]->GetNode()->SetActive(false); }, true},
        RelayoutCase{"ChildAdded", [](Row& r) { RectTransform::Create("Extra", r.rect->GetNode()); }, true},
        RelayoutCase{"ChildSwappedForOneOfItsSize",
                     [](Row& r) {
                         r.items[2]->GetNode()->SetActive(false);
                         RectTransform::Create("Extra", r.rect->GetNode())->SetSizeDelta({30, 40});
                     },
                     true},
        RelayoutCase{"ChildMovedFirst", [](Row& r) { r.items[2]->GetNode()->SetAsFirstSibling(); }, true},
        RelayoutCase{"ChildDestroyed", [](Row& r) { Destroy(r.items[2]->GetNode()); }, true},
        RelayoutCase{"ChildLosesItsRectangle", [](Row& r) { Destroy(static_cast<Component*>(r.items[2])); }, true,
                     [](Row&) {}},
        RelayoutCase{"PlainChildGainsARectangle", [](Row& r) { r.plain->AddComponent<RectTransform>(); }, true},
        RelayoutCase{"PlainChildAdded", [](Row& r) { r.rect->GetNode()->AddChild("Plain2"); }, false},
        RelayoutCase{"HiddenChildDestroyed", [](Row& r) { Destroy(r.hidden); }, false, [](Row&) {}},
        RelayoutCase{"PaddingChanged", [](Row& r) { r.group->padding.top = 3; }, true},
        RelayoutCase{"AlignmentChanged", [](Row& r) { r.group->childAlignment = TextAnchor::MiddleCenter; }, true},
        RelayoutCase{"SpacingChanged", [](Row& r) { r.group->spacing = 7; }, true},
        RelayoutCase{"FitTurnedOn", [](Row& r) { r.group->fitWidth = true; }, true},
        RelayoutCase{"GroupResized",
                     [](Row& r) {
                         r.rect->SetSizeDelta({320, 100});
                     },
                     true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
