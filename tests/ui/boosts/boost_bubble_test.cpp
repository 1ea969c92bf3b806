// The world map's hint bubble of a boost: shown while the boost's level is still locked in the restaurant the player
// has reached, and telling where it unlocks when tapped; and the clip event that hides its object.
#include "ui/boosts/boost_bubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/content/power_up_prices_so.h"
#include "platform/device/preferences.h"
#include "platform/engine/node.h"
#include "ui/boosts/disable_animations.h"
#include "ui/worldmap/world_map_fixture.h"
#include "ui/worldmap/world_menu_controller.h"

namespace {

using D = LEVEL_DIFFICULTY;

class BoostBubbleTest : public WorldMapTest {
protected:
    // The freeze hint on the map, its bubble hidden as the scene has it.
    BoostBubble* PlaceHint() {
        engine::Node* hint = engine::Node::Create("FreezeBubble");
        auto* hintComponent = hint->AddComponent<BoostBubble>();
        hintComponent->pwupPrices = db.Get<PowerUpPricesSO>("PowerUpPrices");
        hintComponent->pwup = POWERUPS::FREEZE;
        hintComponent->bubble = hint->AddChild("Bubble");
        hintComponent->bubble->SetActive(false);
        engine::Node* map = ui.Find("WorldMenuController");
        hintComponent->wmc = map ? map->GetComponent<WorldMenuController>() : nullptr;
        Frames(3);
        return hintComponent;
    }
};

struct HintCase {
    const char* name;
    int openLevels;  // of the first restaurant, the last one not won yet
    bool shown;
};

class BoostBubbleCases : public BoostBubbleTest, public testing::WithParamInterface<HintCase> {};

TEST_P(BoostBubbleCases, ShowsWhileTheBoostsLevelIsLocked) {
    const HintCase& c = GetParam();
    std::vector<D> levels(static_cast<size_t>(c.openLevels), D::ONE_STAR);
    levels.back() = D::UNLOCKED;
    Preferences::SetInt("After1_1", 1);
    ArriveOnMap(levels);
    BoostBubble* hint = PlaceHint();
    ASSERT_TRUE(hint->Details().has_value());
    EXPECT_EQ(hint->bubble->ActiveSelf(), c.shown);
}

// The freeze boost unlocks with the first restaurant's twelfth level.
INSTANTIATE_TEST_SUITE_P(FreezeHint, BoostBubbleCases,
                         testing::Values(HintCase{"TwelfthLevelLocked", 5, true},
                                         HintCase{"TwelfthLevelOpen", 12, false}),
                         [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(BoostBubbleTest, ItSaysWhereTheBoostUnlocksAndTheLessonsOpenAndCloseIt) {
    Localization::Parse(std::string(kTexts) +
                        "Label.ThisWillUnlock,This unlocks at level {0} of {1}.\nLabel.KeepPlaying,Keep playing!\n"
                        "Restaurant.DonutCafe,Donut Cafe\n");
    ArriveOnMap({D::UNLOCKED});
    BoostBubble* hint = PlaceHint();
    // The prompt of a tap.
    EXPECT_EQ(hint->UnlockText(), "This unlocks at level 12 of Donut Cafe.");
    hint->bubble->SetActive(false);
    hint->OpenBubble();
    EXPECT_TRUE(hint->bubble->ActiveSelf());
    hint->CloseThis();
    EXPECT_FALSE(hint->GetNode()->ActiveSelf());
}

TEST_F(BoostBubbleTest, TheClipsLastEventHidesItsObject) {
    engine::Node* animated = engine::Node::Create("Sparkle");
    animated->AddComponent<DisableAnimations>()->DisableAnimation();
    EXPECT_FALSE(animated->ActiveSelf());
}

}  // namespace
