// The scroll hints: arrows and edge gradients by scroll position, none when the content fits, and the hints
// following the scroll view from its first frame.
#include "core/widgets/panel_scroll_indicator.h"

#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "support/ui_fixture.h"

namespace {

// Checks which arrows and edge gradients a scroll view shows for its position and content height.
// The fixture builds a 300-high view with content of a chosen height and wires the hints to it.
// The parameterized cases hand positions straight to the indicator, while the last test moves the
// scroll view itself and expects the hints to follow. A frame must run after building, before
// positions are tried.
struct HintCase {
    const char* name;
    float y;  // 1 at the top
    bool up;
    bool down;
    float gradientUp;
    float gradientDown;
};

class PanelScrollIndicatorTest : public UiTest {
protected:
    // A 300 x 300 view over content of the given height, and the hints around it.
    void Build(float contentHeight) {
        auto* view = AddRect(CanvasNode(), "Quests", {360, 640}, {300, 300});
        scroll = view->GetNode()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        auto* content = engine::RectTransform::Create("Content", view->GetNode());
        // Anchors and pivot on the top edge make the content as wide as the view and let it grow
        // downwards, so position 0 shows its top whatever the height.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;

        indicator = view->GetNode()->AddComponent<PanelScrollIndicator>();
        // The references are filled in after the component is added but before a frame runs, in
        // time for its refresh at start.
        indicator->scrollRect = scroll;
        indicator->scrollUpIndicator = AddRect(CanvasNode(), "Up", {360, 820}, {40, 40})->GetNode();
        indicator->scrollDownIndicator = AddRect(CanvasNode(), "Down", {360, 460}, {40, 40})->GetNode();
        indicator->gradientUp = AddImage(CanvasNode(), "GradientUp", {360, 780}, {300, 20});
        indicator->gradientDown = AddImage(CanvasNode(), "GradientDown", {360, 500}, {300, 20});
    }
    bool UpShown() const { return indicator->scrollUpIndicator->ActiveSelf(); }
    bool DownShown() const { return indicator->scrollDownIndicator->ActiveSelf(); }
    float UpAlpha() const { return indicator->gradientUp->color.a; }
    float DownAlpha() const { return indicator->gradientDown->color.a; }

    engine::ScrollRect* scroll = nullptr;
    PanelScrollIndicator* indicator = nullptr;
};

class ScrollHintTest : public PanelScrollIndicatorTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(ScrollHintTest, ShowsWhatLiesBeyondEachEdge) {
    // 900 of content in a 300 view leaves 600 to scroll, so hints are possible at all.
    Build(900);
    // The refresh at start has to be over before the direct call below, or it could overwrite the
    // hints under test.
    Frames(1);
    const HintCase& c = GetParam();
    indicator->OnScrollChanged({0, c.y});
    EXPECT_EQ(UpShown(), c.up);
    EXPECT_EQ(DownShown(), c.down);
    EXPECT_NEAR(UpAlpha(), c.gradientUp, 1e-5);
    EXPECT_NEAR(DownAlpha(), c.gradientDown, 1e-5);
    // Only the alpha may change; the gradient keeps its own colour.
    EXPECT_EQ(indicator->gradientUp->color.r, 1);
}

// A gradient fades over the last tenth of the way to its edge: at 0.95 the upper one has (1 -
// 0.95) / 0.1 = 0.5. Arrows switch off earlier than gradients, so at 0.15 the down arrow is gone
// while the lower gradient is still full.
INSTANTIATE_TEST_SUITE_P(
    Positions, ScrollHintTest,
    ::testing::Values(HintCase{"Top", 1, false, true, 0, 1}, HintCase{"NearTop", 0.95f, false, true, 0.5f, 1},
                      HintCase{"Middle", 0.5f, true, true, 1, 1}, HintCase{"LowerFifth", 0.15f, true, false, 1, 1},
                      HintCase{"NearBottom", 0.05f, true, false, 1, 0.5f}, HintCase{"Bottom", 0, true, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelScrollIndicatorTest, ContentThatFitsShowsNoHintWhateverThePosition) {
    // 200 of content is less than the 300 view, so nothing lies beyond either edge.
    Build(200);
    Frames(1);
    for (float y : {0.0f, 0.5f, 1.0f}) {
        indicator->OnScrollChanged({0, y});
        EXPECT_FALSE(UpShown());
        EXPECT_FALSE(DownShown());
        EXPECT_EQ(UpAlpha(), 0);
        EXPECT_EQ(DownAlpha(), 0);
    }
}

TEST_F(PanelScrollIndicatorTest, RefreshesAtStartAndOnEveryScroll) {
    Build(900);
    Frames(1);
    // At the top when it starts: only the way down is hinted.
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());
    // Moves the view to the bottom without calling the indicator, so the change can only arrive
    // through the scroll view.
    scroll->SetNormalizedPosition({0, 0});
    Frames(1);
    EXPECT_TRUE(UpShown());
    EXPECT_FALSE(DownShown());
    EXPECT_EQ(DownAlpha(), 0);
}

}  // namespace
