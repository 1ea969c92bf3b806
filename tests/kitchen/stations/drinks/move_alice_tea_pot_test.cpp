// The tea pot: pouring points by the tea's level, and the approach in world space with the return in local space.
#include "kitchen/stations/drinks/move_alice_tea_pot.h"

#include <gtest/gtest.h>

#include "kitchen/pourer_fixture.h"

namespace {

class MoveAliceTeaPotTest : public PourerTest {};

TEST_F(MoveAliceTeaPotTest, PouringPointsComeInGroupsOfThreePerTeaLevel) {
    struct Case {
        int cup, teaLevel, point;
    };
    for (const Case& c : {Case{0, 1, 0}, Case{2, 1, 2}, Case{1, 2, 4}, Case{2, 3, 8}, Case{1, 0, 1}, Case{2, -1, 2}}) {
        EXPECT_EQ(MoveAliceTeaPot::PouringPoint(c.cup, c.teaLevel), c.point) << c.cup << " at " << c.teaLevel;
    }
}

TEST_F(MoveAliceTeaPotTest, ApproachesInWorldSpaceAndReturnsToItsPlace) {
    EnterRestaurant(0, 0, 2);
    auto* pot = BuildJuiceZone<MoveAliceTeaPot>();
    const engine::Vec3 rest = pot->StartPosition();
    zone->InitZone(JuiceZoneData());
    ASSERT_EQ(pot->TargetList(), (std::vector<int>{0, 1}));
    // The café has no tea: the first group.
    FrameWhen([&] { return GlassServing(0); });
    engine::Vec3 world = pot->drink->Position();
    engine::Vec3 point = pot->drinkPositions[0]->Position();
    EXPECT_NEAR(world.x, point.x, 0.05f);
    EXPECT_NEAR(world.y, point.y, 0.05f);
    EXPECT_GT((pot->drink->LocalPosition() - pot->drinkPositions[0]->LocalPosition()).Length(), 0.5f)
        << "the point's world place, not its local one";
    FrameWhen([&] { return !pot->IsMoving(); }, 600);
    EXPECT_NEAR((pot->drink->LocalPosition() - rest).Length(), 0, 0.05f);
}

}  // namespace
