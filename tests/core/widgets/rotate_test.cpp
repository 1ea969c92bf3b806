// The edge-on spin: 100 degrees per second of game time about the vertical axis.
#include "core/widgets/rotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

namespace {

// Spins a tilted, enlarged coin for 60 frames at several time scales. The turn about the vertical
// axis shows only as a horizontal scale multiplied by the cosine of the angle, while the node's
// own rotation and height stay as set.
class RotateTest : public EngineTest {};

TEST_F(RotateTest, TurnsOneHundredDegreesPerSecondOfGameTime) {
    struct Case {
        float timeScale;
        float degrees;  // after one second of real time
    };
    for (Case c : {Case{1, 100}, Case{0.5f, 50}, Case{0, 0}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Node* coin = engine::Node::Create("Coin");
        coin->SetLocalScale({2, 2, 1});
        coin->SetLocalRotation(30);
        auto* rotate = coin->AddComponent<Rotate>();
        engine::Time::SetTimeScale(c.timeScale);
        Frames(60);
        EXPECT_NEAR(rotate->angle.y, c.degrees, 1e-3);
        EXPECT_EQ(rotate->angle.z, 30) << "the angle in the screen's plane is kept";
        EXPECT_EQ(coin->LocalRotation(), 30);
        // Past 90 degrees the cosine is negative: 100 degrees gives 2 * -0.174 = -0.347, a
        // mirrored coin showing its back.
        EXPECT_NEAR(coin->LocalScale().x, 2 * std::cos(c.degrees * std::numbers::pi_v<float> / 180), 1e-4);
        EXPECT_EQ(coin->LocalScale().y, 2);
        engine::Destroy(coin);
    }
}

}  // namespace
