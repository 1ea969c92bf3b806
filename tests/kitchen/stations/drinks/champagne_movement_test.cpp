// The champagne bottle on exact frames: it jumps to the first glass, swaps its bucket picture for the serving one,
// pours the queued glasses and fades back into the bucket where it stands.
#include "kitchen/stations/drinks/champagne_movement.h"

#include <gtest/gtest.h>

#include "kitchen/pourer_fixture.h"
#include "platform/ui/canvas_group.h"

namespace {

// Shared set-up for tests of a bottle that pours into two glasses. SetUp opens level index 2
// before it builds the zone, then gives the bottle two pictures with opposite alphas, bucket
// visible and serving one at 0. The zone is left uninitialised: each test calls InitZone itself,
// because that call queues the glasses and starts the movement whose frames are counted.
class ChampagneMovementTest : public PourerTest {
protected:
    void SetUp() override {
        PourerTest::SetUp();
        EnterRestaurant(0, 0, 2);  // two glasses
        champagne = BuildJuiceZone<ChampagneMovement>();
        bucket = champagne->drink->AddChild("BucketBottle")->AddComponent<engine::CanvasGroup>();
        serve = champagne->drink->AddChild("ServeBottle")->AddComponent<engine::CanvasGroup>();
        serve->SetAlpha(0);
        champagne->bucketBottle = bucket;
        champagne->serveBottle = serve;
    }
    engine::Vec3 PointAt(int i) const { return champagne->drinkPositions[i]->LocalPosition(); }

    ChampagneMovement* champagne = nullptr;
    engine::CanvasGroup* bucket = nullptr;
    engine::CanvasGroup* serve = nullptr;
};

TEST_F(ChampagneMovementTest, JumpsPoursEachGlassAndFadesBackWhereItStands) {
    const int sibling = champagne->GetNode()->SiblingIndex();
    zone->InitZone(JuiceZoneData());
    ASSERT_EQ(champagne->TargetList(), (std::vector<int>{0, 1}));
    // Checked before any frame runs, so the jump has to happen inside InitZone.
    EXPECT_EQ(champagne->drink->LocalPosition(), PointAt(0)) << "the bottle jumps to the first glass at once";
    const int64_t start = engine::Time::FrameCount();

    // At 60 frames a second, half a second is 30 frames, counted from the frame in which InitZone
    // ran.
    EXPECT_EQ(FrameWhen([&] { return serve->Alpha() == 1; }) - start, 30) << "half a second to swap the bottles";
    EXPECT_FLOAT_EQ(bucket->Alpha(), 0);
    int64_t firstPour = FrameWhen([&] { return GlassServing(0); });
    EXPECT_NEAR(firstPour - start, 30, 1) << "the approach still takes its half second";
    FrameWhen([&] { return GlassServing(1); }, 600);
    EXPECT_NEAR(champagne->drink->LocalPosition().x, PointAt(1).x, 0.05f);

    int64_t done = FrameWhen([&] { return !champagne->IsMoving(); }, 600);
    EXPECT_NEAR(champagne->drink->LocalPosition().y, PointAt(1).y, 0.05f) << "no trip back to the bucket";
    EXPECT_EQ(champagne->GetNode()->SiblingIndex(), sibling) << "the drawing order is left alone";
    // The fade back is measured from the frame in which the movement ended, so it adds its own 30
    // frames after the last glass.
    EXPECT_EQ(FrameWhen([&] { return bucket->Alpha() == 1; }) - done, 30);
    EXPECT_FLOAT_EQ(serve->Alpha(), 0);
}

TEST_F(ChampagneMovementTest, AGlassThatStartsRefillingStopsItsPouringAnimation) {
    zone->InitZone(JuiceZoneData());
    FrameWhen([&] { return GlassServing(0); });
    Drink::OnRefillDrink.Raise(0);
    EXPECT_FALSE(GlassServing(0));
    // Glass 0 is still at the front of the queue when its new refill is raised. The request is
    // appended rather than merged, so the queue reads 0, 1, 0 and the bottle has a second visit to
    // make.
    EXPECT_EQ(champagne->TargetList(), (std::vector<int>{0, 1, 0}));
}

}  // namespace
