// The drag threshold scaled to the screen's density, never below the value set for the reference density.
#include "core/widgets/drag_threshold_adjuster.h"

#include <gtest/gtest.h>

#include "platform/ui/screen.h"
#include "support/ui_fixture.h"

namespace {

// Checks the drag threshold that the adjuster writes to the pointer-event dispatcher. Each case
// sets a screen density and a default value, lets one frame run and reads the threshold back. The
// expected number is the default times dpi / 160, cut to a whole number, or the default itself
// when that is larger. A separate fixture covers an adjuster on a node without a dispatcher.
struct DensityCase {
    const char* name;
    float dpi;
    int defaultValue;
    int threshold;
};

class DragThresholdAdjusterTest : public UiTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DragThresholdAdjusterTest, SetsTheLargerOfTheDefaultAndTheDensityScaledValue) {
    engine::Screen::SetDpi(GetParam().dpi);
    // No case expects 99, so a threshold that was never written cannot pass.
    dispatcher->dragThreshold = 99;
    dispatcher->GetNode()->AddComponent<DragThresholdAdjuster>()->defaultValue = GetParam().defaultValue;
    Frames(1);
    EXPECT_EQ(dispatcher->dragThreshold, GetParam().threshold);
}

// At 200 dpi, 10 * 200 / 160 = 12.5 becomes 12; at 120 dpi 7.5 loses to the default of 10, and a
// density of 0 also leaves the default.
INSTANTIATE_TEST_SUITE_P(Densities, DragThresholdAdjusterTest,
                         ::testing::Values(DensityCase{"Dense", 480, 10, 30}, DensityCase{"Sparse", 120, 10, 10},
                                           DensityCase{"Reference", 160, 10, 10},
                                           DensityCase{"TruncatedDown", 200, 10, 12},
                                           DensityCase{"OtherDefault", 320, 8, 16},
                                           DensityCase{"NoDensityReported", 0, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class DragThresholdWithoutDispatcherTest : public UiTest {};

TEST_F(DragThresholdWithoutDispatcherTest, ChangesNothingAndSaysWhy) {
    engine::Screen::SetDpi(480);
    engine::Node::Create("Lonely")->AddComponent<DragThresholdAdjuster>();
    Frames(1);
    EXPECT_EQ(dispatcher->dragThreshold, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no pointer-event system"));
}

}  // namespace
