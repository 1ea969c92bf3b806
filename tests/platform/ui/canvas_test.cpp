// How screen pixels map to canvas units on screens of every shape.
#include "platform/ui/canvas.h"

#include <ostream>
#include <string>

#include "platform/ui/screen.h"
#include "support/ui_fixture.h"

using namespace engine;

namespace {

// Runs a table of screen sizes through the canvas conversions, there and back, and then checks
// that a button is hit at the pixels where the scaled layout puts it. The layout is 720 x 1280
// units, scaled evenly and centred, so a screen of another shape has bars on two sides.
struct ScreenCase {
    std::string name;
    int width, height;
    // Pixels per canvas unit, the smaller of width / 720 and height / 1280: for 1080 x 2340 that
    // is 1.5, not 1.83.
    float scale;
    Vec2 screen;  // a screen point and where it lands on the canvas
    Vec2 canvasPoint;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScaleTest, ScreenPointsMapToCanvasUnitsThroughTheCentredLayout) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    // Points on a bar are not clamped: pixel x 100 on the wide screen gives (100 - 656.25) /
    // 0.84375 = -659.26.
    Vec2 p = canvas->ScreenToCanvasPoint(c.screen);
    EXPECT_NEAR(p.x, c.canvasPoint.x, 1e-3);
    EXPECT_NEAR(p.y, c.canvasPoint.y, 1e-3);
    Vec2 back = canvas->CanvasToScreenPoint(p);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    // Cameras draw into the same area as the canvas.
    Rect view = Screen::ViewRect();
    Vec2 corner = canvas->CanvasToScreenPoint({0, 0});
    EXPECT_NEAR(view.x, corner.x, 1e-3);
    EXPECT_NEAR(view.y, corner.y, 1e-3);
    EXPECT_NEAR(view.width, 720 * c.scale, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScreenCase{"LayoutSize", 720, 1280, 1, {100, 200}, {100, 200}},
                      ScreenCase{"TwiceTheLayout", 1440, 2560, 2, {720, 1280}, {360, 640}},
                      // 1080 / 1280 = 0.84375; bars of 656.25 px left and right
                      ScreenCase{"WideDesktop", 1920, 1080, 0.84375f, {656.25f, 0}, {0, 0}},
                      ScreenCase{"WideDesktopCentre", 1920, 1080, 0.84375f, {960, 540}, {360, 640}},
                      ScreenCase{"PointOnTheBar", 1920, 1080, 0.84375f, {100, 540}, {-659.2593f, 640}},
                      // 1080 / 720 = 1.5; bars of 210 px above and below
                      ScreenCase{"TallPhone", 1080, 2340, 1.5f, {540, 210}, {360, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, ElementsAreHitWhereTheyAreDrawnOnAWideScreen) {
    Screen::SetSize(1920, 1080);
    auto* button = AddButton(CanvasNode(), "Play", {360, 100}, {200, 80});
    Vec2 centre = canvas->CanvasToScreenPoint({360, 100});
    EXPECT_TRUE(button->GetComponent<RectTransform>()->ContainsScreenPoint(centre));
    // Half the button's height is 40 * 0.84375 = 33.75 pixels, so one pixel more lies just above
    // its upper edge.
    EXPECT_FALSE(button->GetComponent<RectTransform>()->ContainsScreenPoint(centre + Vec2{0, 40 * 0.84375f + 1}));
    EXPECT_EQ(InputDispatcher::HitTest(centre), button->GetNode());
}

}  // namespace
