// The eases' shapes: every ease starts at 0 and ends at 1, and passes a known value halfway.
#include "platform/engine/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// Runs each listed ease through the same checks: its two ends, its value at half progress,
// clamping outside 0 to 1, and the lookup of its name. A table row supplies the name, the ease and
// the halfway value, and the name also labels the test. A separate test covers a name that matches
// no ease.
struct EaseCase {
    const char* name;
    Ease ease;
    float half;  // the blend at progress 0.5
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(EaseValue(c.ease, -3), EaseValue(c.ease, 0));  // progress is clamped
    EXPECT_EQ(EaseValue(c.ease, 7), EaseValue(c.ease, 1));
    EXPECT_EQ(ParseEase(c.name), c.ease);
}

// In and Out forms mirror each other, so their halfway values add up to 1: 0.125 and 0.875 for the
// cubics, -0.0876975 and 1.0876975 for the Back pair. Back and Elastic may leave the 0 to 1 range
// on the way.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseTest,
    testing::Values(EaseCase{"Linear", Ease::Linear, 0.5f}, EaseCase{"InQuad", Ease::InQuad, 0.25f},
                    EaseCase{"OutQuad", Ease::OutQuad, 0.75f}, EaseCase{"InOutQuad", Ease::InOutQuad, 0.5f},
                    EaseCase{"InCubic", Ease::InCubic, 0.125f}, EaseCase{"OutCubic", Ease::OutCubic, 0.875f},
                    EaseCase{"InOutCubic", Ease::InOutCubic, 0.5f},
                    EaseCase{"InSine", Ease::InSine, 1 - std::sqrt(0.5f)},
                    EaseCase{"OutSine", Ease::OutSine, std::sqrt(0.5f)}, EaseCase{"InOutSine", Ease::InOutSine, 0.5f},
                    EaseCase{"InBack", Ease::InBack, -0.0876975f}, EaseCase{"OutBack", Ease::OutBack, 1.0876975f},
                    EaseCase{"OutBounce", Ease::OutBounce, 0.765625f},
                    EaseCase{"OutElastic", Ease::OutElastic, 1.015625f}),
    [](const testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

// An unknown name yields a result that tests false, not some default ease.
TEST(EaseNamesTest, UnknownNameIsRefused) {
    EXPECT_FALSE(ParseEase("OutWobble"));
}

}  // namespace
