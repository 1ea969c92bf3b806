// The loading spinner: a full turn every 1.5 s of real time, either way round, without end and while paused.
#include "core/widgets/rotate_loading_icon.h"

#include <gtest/gtest.h>

#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace {

struct SpinCase {
    const char* name;
    bool clockwise;
    int frames;  // at 60 per second, the frame of Start counted
    float rotation;
};

class RotateLoadingIconTest : public EngineTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotateLoadingIconTest, TurnsAtAFullTurnPerDurationOnRealTime) {
    engine::Time::SetTimeScale(0);  // a waiting screen over a paused game
    engine::Node* icon = engine::Node::Create("Spinner");
    icon->AddComponent<RotateLoadingIcon>()->clockwise = GetParam().clockwise;
    Frames(GetParam().frames);
    EXPECT_NEAR(icon->LocalRotation(), GetParam().rotation, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Spins, RotateLoadingIconTest,
                         ::testing::Values(SpinCase{"QuarterSecond", true, 15, -60},
                                           SpinCase{"HalfTurn", true, 45, -180},
                                           SpinCase{"SecondTurnStartsAgain", true, 105, -60},
                                           SpinCase{"AntiClockwise", false, 45, 180}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
