// Bezier roads: path times of anchors, points and rotations by path time, and what happens past the ends.
#include "platform/engine/bezier_path.h"

#include <cmath>

#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Checks that a path time from 0 to 1 measures the share of the road's length covered, and that
// points and rotations come out in world space. One test uses a straight road whose distances can
// be worked out by hand, the other a curve smoothed through its anchors. Both read anchors, points
// and angles back through the path component on a road node.
class BezierPathTest : public EngineTest {
protected:
    static void ExpectNear(Vec3 a, Vec3 b, const char* label) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << label;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << label;
    }
};

TEST_F(BezierPathTest, PathTimeFollowsLengthInWorldSpace) {
    Node* road = Node::Create("Road");
    road->SetLocalPosition(Vec3(100, 0));
    road->SetLocalRotation(90);
    // A straight road of 10 then 20 units, its control points on the line a third of the way along.
    auto* path = road->AddComponent<BezierPath>(
        std::vector<Vec3>{{0, 0}, {10.0f / 3, 0}, {20.0f / 3, 0}, {10, 0}, {50.0f / 3, 0}, {70.0f / 3, 0}, {30, 0}});
    // Seven points make two cubic segments that share an anchor: 3 * 2 + 1 points, 3 anchors.
    EXPECT_EQ(path->AnchorCount(), 3);
    EXPECT_NEAR(path->Length(), 30, 1e-3f);
    EXPECT_NEAR(path->PathTimeOfAnchor(1), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(path->PathTimeOfAnchor(2), 1, 1e-4f);
    // The quarter turn sends local x along world y, so local (10, 0) lands at (100, 0) + (0, 10).
    ExpectNear(path->AnchorPoint(1), {100, 10}, "anchor 1 turned with the road");

    struct Case {
        const char* label;
        float time;
        EndOfPath end;
        float along;
    };
    // Time 1.25 on 30 units loops to 0.25, or 7.5 units, and reverses to 0.75, or 22.5. Exactly 1
    // stays at the end even when looping.
    const Case cases[] = {
        {"middle", 0.5f, EndOfPath::Loop, 15},          {"end", 1, EndOfPath::Loop, 30},
        {"looped", 1.25f, EndOfPath::Loop, 7.5f},       {"stopped", 1.25f, EndOfPath::Stop, 30},
        {"reversed", 1.25f, EndOfPath::Reverse, 22.5f}, {"before the start", -0.5f, EndOfPath::Stop, 0},
    };
    for (const auto& c : cases) {
        ExpectNear(path->PointAtTime(c.time, c.end), {100, c.along}, c.label);
        EXPECT_NEAR(path->RotationAtTime(c.time, c.end), 90, 1e-3f) << c.label;
    }
}

TEST_F(BezierPathTest, SmoothPathThroughAnchorsTurnsWithTheRoad) {
    auto* path = Node::Create("Road")->AddComponent<BezierPath>();
    path->SetAnchors({{0, 0}, {10, 10}, {20, 0}});
    ExpectNear(path->PointAtTime(0), {0, 0}, "start");
    ExpectNear(path->PointAtTime(path->PathTimeOfAnchor(1)), {10, 10}, "top");
    EXPECT_NEAR(path->RotationAtTime(path->PathTimeOfAnchor(1)), 0, 1e-2f);  // level at the top
    EXPECT_GT(path->RotationAtTime(0.1f), 0);                                // climbing
    EXPECT_LT(path->RotationAtTime(0.9f), 0);                                // going down
    EXPECT_NEAR(path->PathTimeOfAnchor(1), 0.5f, 1e-3f);                     // symmetric road

    // Two points are too few for one cubic segment, which takes four, so the earlier anchors are
    // dropped too.
    path->SetPoints({{0, 0}, {1, 1}});
    EXPECT_EQ(path->AnchorCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no whole segments"));
}

}  // namespace
