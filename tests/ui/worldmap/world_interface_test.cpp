// The map's reward feedbacks counted together: the after-level flights and the currency bar's heart-loss marker,
// whichever starts first, hold the input until the last of them ends.
#include "ui/worldmap/world_interface.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/input_dispatcher.h"
#include "ui/common/currency_ui.h"
#include "world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

class WorldInterfaceFeedbackTest : public WorldMapTest {
protected:
    WorldInterface* Interface() const { return ui.Find("Canvas/WorldInterface")->GetComponent<WorldInterface>(); }
    static bool InputOn() { return engine::InputDispatcher::Current() != nullptr; }
};

// A lost heart on arrival: the bar tells the map, which keeps the input off until the marker has played.
TEST_F(WorldInterfaceFeedbackTest, TheLostHeartMarkerHoldsTheMapUntilItHasPlayed) {
    controller->lastGameHatLost = 1;
    Hearts().SetCurrentEnergy(Hearts().CurrentEnergy() - 1, false);
    EnterRestaurant(0, 0, 0);
    Progress().CurrentRestaurantData()->ApplyLevelChanges({D::ONE_STAR, D::UNLOCKED});
    loader->LoadScene("World1");
    RunChange();
    WorldInterface* map = Interface();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->RewardFeedbackInProgress());
    EXPECT_FALSE(InputOn());
    int finished = 0;
    engine::Subscription ends = WorldInterface::OnFinishRewardFeedback.Add([&] { ++finished; });
    Seconds(CurrencyUI::kHatFeedbackFailSafe + 1);
    WaitForGrid();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(map->RewardFeedbackInProgress());
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(IsShown("Canvas/WorldInterface/RestaurantPanel"));
}

struct OverlapCase {
    const char* name;
    bool heartFirst;  // the bar's marker starts before the after-level flights
};

class WorldInterfaceOverlapTest : public WorldInterfaceFeedbackTest, public testing::WithParamInterface<OverlapCase> {};

// The after-level routine must neither forget a marker still counted nor lose the dispatcher the marker switched
// off: input comes back with the marker's end, after the flights' wait, and the end is announced once.
TEST_P(WorldInterfaceOverlapTest, InputComesBackWithTheLastFeedback) {
    ArriveOnMap({D::ONE_STAR, D::UNLOCKED});
    WorldInterface* map = Interface();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(InputOn());
    int finished = 0;
    engine::Subscription ends = WorldInterface::OnFinishRewardFeedback.Add([&] { ++finished; });
    // As the bar does: its dispatcher off first, then the map told.
    auto markerStarts = [&] {
        engine::InputDispatcher* current = engine::InputDispatcher::Current();
        if (current) current->SetEnabled(false);
        map->NotifyAdditionalRewardFeedbackStarted(current);
    };
    if (GetParam().heartFirst) markerStarts();
    map->ShowRewardsFromLastLevel({0, 0, 0});
    if (!GetParam().heartFirst) markerStarts();
    EXPECT_FALSE(InputOn());
    Seconds(WorldInterface::kRewardsDelay + 0.5);
    EXPECT_EQ(finished, 0) << "the marker still runs";
    EXPECT_TRUE(map->RewardFeedbackInProgress());
    EXPECT_FALSE(InputOn());
    map->NotifyAdditionalRewardFeedbackFinished();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(InputOn());
    // A late second notice is harmless: nothing goes below zero and the input stays on.
    map->NotifyAdditionalRewardFeedbackFinished();
    EXPECT_EQ(map->PendingRewardFeedbacks(), 0);
    EXPECT_TRUE(InputOn());
}

INSTANTIATE_TEST_SUITE_P(Orders, WorldInterfaceOverlapTest,
                         testing::Values(OverlapCase{"MarkerFirst", true}, OverlapCase{"FlightsFirst", false}),
                         [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

}  // namespace
