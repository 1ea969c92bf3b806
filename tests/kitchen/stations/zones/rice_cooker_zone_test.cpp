// The rice cookers open with the level their tool unlocks at, whatever the tool's upgrade level.
#include "kitchen/stations/zones/rice_cooker_zone.h"

#include <gtest/gtest.h>

#include "kitchen/piece_fixture.h"

namespace {

// Sets up a cooker zone of three cookers with a tool that unlocks at level 4, once per level
// index, and checks that the zone's node is active from that level on and that an open zone shows
// two cookers and padlocks the third.
class RiceCookerZoneTest : public PieceTest, public ::testing::WithParamInterface<int> {};

TEST_P(RiceCookerZoneTest, HiddenBeforeTheToolsUnlockLevel) {
    const int levelIndex = GetParam();
    EnterRestaurant(0, 0, levelIndex);
    FixedTool* rice = NewTool({2, 2, 3, 3}, 4);
    auto* cookers = AddCookerZone<RiceCookerZone>(kitchen, "RiceCookers", 3);
    for (int i = 0; i < 3; ++i) cookers->padlocks.emplace_back(kitchen->AddChild("Padlock" + std::to_string(i)));
    cookers->InitCookerZone(nullptr, rice, nullptr);
    // The index counts from 0 and the unlock level from 1: index 2 is level 3 and stays hidden,
    // index 3 is level 4 and opens.
    bool open = levelIndex + 1 >= 4;
    EXPECT_EQ(cookers->GetNode()->ActiveSelf(), open);
    if (!open) return;
    EXPECT_EQ(cookers->ShownCookers().size(), 2u) << "as many as the tool's quantity";
    EXPECT_TRUE(cookers->padlocks[2]->ActiveSelf());
    EXPECT_FALSE(cookers->padlocks[1]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, RiceCookerZoneTest, ::testing::Values(0, 1, 2, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "LevelIndex" + std::to_string(info.param);
                         });

}  // namespace
