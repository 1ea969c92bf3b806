// The curve flight: the arc and size on the way, landing on the target on the frame its duration ends, the
// sped-up finish, a paused game, and a flight that follows a moving target.
#include "core/widgets/custom_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/time.h"
#include "support/ui_fixture.h"

namespace {

using engine::Vec3;

const Vec3 kOrigin{100, 200};
const Vec3 kTarget{400, 800};
constexpr float kSwing = 60;  // sideways at the middle of the way

class CustomAnimationTest : public UiTest {
protected:
    CustomAnimationTest() {
        flown = AddImage(CanvasNode(), "Key", {0, 0}, {80, 80})->GetNode();
        anim = flown->AddComponent<CustomAnimation>();
        anim->animDuration = 0.5f;
        anim->origToTargetCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        // Out to the side and back: 0 at both ends, 1 in the middle.
        anim->horizontalDeviationCurve = engine::AnimationCurve({{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}});
        anim->maxHorizontalDeviation = kSwing;
        anim->maxVerticalDeviation = 1000;  // a curve without keys reads 0: no upward swing
        anim->scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
        positions = anim->OnPositionChanged.Add([this](Vec3 p) { reported.push_back(p); });
        Frames(1);
    }

    static bool Near(Vec3 a, Vec3 b) { return (a - b).Length() < 1e-3f; }
    bool Landed() const { return Near(flown->Position(), kTarget); }
    // Frames until the object stands on the target; -1 when it has not within `limit`.
    int FramesToLand(int limit = 120) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Landed()) return i;
        }
        return -1;
    }

    engine::Node* flown = nullptr;
    CustomAnimation* anim = nullptr;
    std::vector<Vec3> reported;
    engine::Subscription positions;
};

TEST_F(CustomAnimationTest, FliesTheArcAndLandsOnTheTargetWhenItsDurationHasPassed) {
    anim->Play(kOrigin, kTarget);
    EXPECT_TRUE(Near(flown->Position(), kOrigin));
    Frames(15);
    // Half way along, at the widest point of the swing, at the size the curve gives there.
    Vec3 middle = flown->Position();
    EXPECT_NEAR(middle.x, 250 + kSwing, 1e-3);
    EXPECT_NEAR(middle.y, 500, 1e-3);
    EXPECT_NEAR(flown->LocalScale().x, 0.75f, 1e-4);
    EXPECT_EQ(flown->LocalScale().z, 0);

    EXPECT_EQ(FramesToLand(), 15) << "30 frames of 1/60 s after the start";
    EXPECT_EQ(flown->LocalScale(), (Vec3{0.5f, 0.5f, 0}));
    EXPECT_EQ(reported.size(), 30u) << "one report per frame of the flight";
    EXPECT_FALSE(Near(reported.back(), kTarget)) << "the report comes before the landing";
}

TEST_F(CustomAnimationTest, AmpingUpFinishesTheRestTenTimesFasterAndTheNextFlightRunsAtNormalSpeed) {
    anim->Play(kOrigin, kTarget);
    Frames(15);
    anim->AmpItUp();
    EXPECT_EQ(FramesToLand(), 3) << "the remaining half at a third of the way per frame";
    EXPECT_EQ(anim->speed, 1);

    anim->Play(kOrigin, kTarget);
    EXPECT_EQ(FramesToLand(), 30);
}

TEST_F(CustomAnimationTest, StandsStillWhileTheGameIsPaused) {
    anim->Play(kOrigin, kTarget);
    Frames(10);
    engine::Time::SetTimeScale(0);
    Frames(1);  // the step the last running frame had measured is still taken
    Vec3 paused = flown->Position();
    Frames(60);
    EXPECT_EQ(flown->Position(), paused);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(FramesToLand(), 20);
}

TEST_F(CustomAnimationTest, AFlightBetweenObjectsFollowsATargetThatMoves) {
    engine::Node* origin = AddRect(CanvasNode(), "Restaurant", {100, 200}, {10, 10})->GetNode();
    engine::Node* target = AddRect(CanvasNode(), "KeyCounter", {400, 800}, {10, 10})->GetNode();
    flown->SetPosition({600, 600});
    anim->StartRoutine(anim->PlayAnimation(origin, target));
    EXPECT_TRUE(Near(flown->Position(), kOrigin)) << "the first frame places it at the curves' start";
    Frames(20);
    target->SetPosition({500, 900});
    Frames(9);
    EXPECT_FALSE(Near(flown->Position(), {500, 900}));
    Frames(1);
    EXPECT_TRUE(Near(flown->Position(), {500, 900}));
}

}  // namespace
