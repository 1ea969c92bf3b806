// The festival's reward bar in the lose window: each reward stands on the bar where its count of levels is reached,
// with that count under it while it is still to come, and a tick in its place once it was given.
#include "ui/level/food_festival_reward_bar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/player/food_festival_data.h"
#include "data/player/new_player_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/drawn_picture.h"
#include "ui/level/end_window_fixture.h"

namespace {

struct TicksCase {
    const char* name;
    int done;   // festival levels completed
    int given;  // rewards handed out on the festival's map
};

void PrintTo(const TicksCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardTicksTest : public EndWindowTest, public testing::WithParamInterface<TicksCase> {};

TEST_P(RewardTicksTest, TicksTheGivenRewardsAndPlacesTheOthersWhereTheyAreEarned) {
    const TicksCase& c = GetParam();
    ASSERT_TRUE(StartFestivalLevel(c.done, c.done % 5 + 1));
    FoodFestivalData& festival = controller->PlayerData()->FoodFestivalData();
    for (int i = 0; i < c.given; ++i) festival.RewardGiven();
    ASSERT_EQ(festival.GetNumOfRewardsGiven(), c.given);
    Manager().LoseGame();
    Frames(2);
    const std::string bar = "Canvas/GameInterface/LosePanel/FoodFestivalPanel/FoodFestivalRewardBar";
    ASSERT_TRUE(ui.IsShown(ui.Find(bar)));
    const engine::Rect fill = ui.Find(bar + "/Fill")->GetComponent<engine::RectTransform>()->RectInParent();
    const int thresholds[] = {5, 10, 15};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("reward " + std::to_string(i + 1));
        const std::string reward = bar + "/Reward" + std::to_string(i + 1);
        ASSERT_TRUE(ui.Find(reward) && ui.Find(reward)->ActiveInHierarchy());  // a given one only shows its tick
        const bool given = i < c.given;
        EXPECT_EQ(ui.IsShown(ui.Find(reward + "/Tick")), given);
        EXPECT_EQ(ui.IsShown(ui.Find(reward + "/Amount")), !given);
        EXPECT_EQ(ui.TextOf(reward + "/Amount"), std::to_string(thresholds[i]));
        EXPECT_FLOAT_EQ(ui.Find(reward)->GetComponent<engine::Image>()->color.a, given ? 0.0f : 1.0f);
        EXPECT_NEAR(ui.Find(reward)->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
                    fill.x + fill.width * static_cast<float>(thresholds[i]) / 15, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(Festival, RewardTicksTest,
                         testing::Values(TicksCase{"NoneGivenYet", 3, 0}, TicksCase{"FirstGiven", 6, 1},
                                         TicksCase{"TwoGiven", 12, 2}),
                         [](const testing::TestParamInfo<TicksCase>& info) { return std::string(info.param.name); });

// Every icon the bar shows stands for its thing in the game's art: the festival's plates, each reward to come and the
// tick of a given one are pictures, not bare shapes.
TEST_F(EndWindowTest, TheBarsIconsArePicturesOfWhatTheyStandFor) {
    ASSERT_TRUE(StartFestivalLevel(6, 2));
    controller->PlayerData()->FoodFestivalData().RewardGiven();
    Manager().LoseGame();
    Frames(2);
    const std::string bar = "Canvas/GameInterface/LosePanel/FoodFestivalPanel/FoodFestivalRewardBar";
    for (const std::string icon : {"/Plates/Picture", "/Reward1/Tick", "/Reward2", "/Reward3"}) {
        SCOPED_TRACE(icon);
        ASSERT_TRUE(ui.IsShown(ui.Find(bar + icon)));
        const std::string& sprite = ui.Find(bar + icon)->GetComponent<engine::Image>()->sprite;
        EXPECT_GT(ColoursDrawn(sprite), kPictureColours) << sprite << " draws a bare shape";
    }
}

}  // namespace
