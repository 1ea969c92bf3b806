// The level grid's buttons as the player sees them on the donut café's map (a key on the first and last difficulty
// of every level, plate levels at levels 3, 13 and 20): how far the grid reaches, how each button draws its level,
// and how a reused button forgets what it drew before.
#include "ui/worldmap/level_selector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "platform/ui/button.h"
#include "support/drawn_text.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/world_map_fixture.h"

namespace {

using D = LEVEL_DIFFICULTY;

std::string Button(int index) {
    return "Canvas/WorldInterface/RestaurantPanel/Levels/Grid/Content/Level" + std::to_string(index + 1);
}

class GridTest : public WorldMapTest {
protected:
    void Arrive(const std::vector<D>& levels) {
        ArriveOnMap(levels);
        Seconds(3);  // the reveal of the buttons
    }
    LevelSelector* Selector(int index) { return ui.Find(Button(index))->GetComponent<LevelSelector>(); }
    bool Part(int index, const char* part) { return IsShown(Button(index) + "/" + part); }
    int ShownButtons() {
        int shown = 0;
        for (int i = 0; i < RestaurantLevelsDetails::kLevelButtons; ++i) shown += IsShown(Button(i));
        return shown;
    }
};

// What one button shows for the level it stands for.
struct ButtonCase {
    const char* name;
    std::vector<LEVEL_DIFFICULTY> levels;
    int button;
    int shownButtons;
    bool clickable, key, number, plate;
    const char* keysText;  // the keys text of a locked plate level or the final button, else empty
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonTest : public GridTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTest, DrawsItsLevel) {
    const ButtonCase& c = GetParam();
    Arrive(c.levels);
    EXPECT_EQ(ShownButtons(), c.shownButtons);
    ASSERT_TRUE(IsShown(Button(c.button)));
    LevelSelector* selector = Selector(c.button);
    EXPECT_EQ(selector->button->interactable, c.clickable);
    EXPECT_EQ(Part(c.button, "Key"), c.key);
    EXPECT_EQ(Part(c.button, "Number"), c.number);
    EXPECT_EQ(Part(c.button, "Plate"), c.plate);
    if (*c.keysText) {
        EXPECT_EQ(ui.TextOf(Button(c.button) + "/NeededKeys/Text"), c.keysText);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DonutCafe, ButtonTest,
    ::testing::Values(
        // One star on the first level (which opens the second): levels 1 to 3 are shown, the plate level last;
        // the rest of the grid hides.
        ButtonCase{"KeyStillToWin", {D::ONE_STAR}, 0, 3, true, true, true, false, ""},
        // Past an open plate level the locked levels show up to the next plate level.
        ButtonCase{"LockedLevelIsGreyAndKeepsItsKey",
                   {D::ONE_STAR, D::ONE_STAR, D::UNLOCKED},
                   3,
                   13,
                   false,
                   true,
                   true,
                   false,
                   ""},
        ButtonCase{"LockedPlateLevelShowsItsKeys", {D::ONE_STAR}, 2, 3, true, false, false, true, "1/2"},
        ButtonCase{"EveryKeyWon", {D::THREE_STAR}, 0, 3, true, false, true, false, ""},
        // Every level shown with keys missing: the final button follows, keys against the restaurant's total.
        ButtonCase{"FinalButton", std::vector<D>(24, D::ONE_STAR), 24, 25, true, false, false, true, "24/48"}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// The keys a plate level or the final button asks for, up to two digits each, are drawn on the button's coin beside
// their key, neither running over the coin's edge nor over the key.
TEST_F(GridTest, TheKeysCountFitsOnItsCoinBesideItsKey) {
    Arrive(std::vector<D>(24, D::ONE_STAR));
    const std::string button = Button(24);
    ASSERT_TRUE(IsShown(button + "/NeededKeys"));
    engine::TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable());
    const auto* label = ui.Find(button + "/NeededKeys/Text")->GetComponent<engine::Text>();
    const engine::Rect coin = *ui.Find(button)->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect key = *ui.Find(button + "/NeededKeys/Icon")->GetComponent<engine::RectTransform>()->ScreenRect();
    // Within the round coin at the height of the row's middle.
    const auto onCoin = [&coin](const engine::Rect& r) {
        const float radius = coin.width / 2, dy = r.Center().y - coin.Center().y;
        const float halfChord = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
        return r.x >= coin.Center().x - halfChord && r.x + r.width <= coin.Center().x + halfChord;
    };
    EXPECT_TRUE(onCoin(key));
    for (const std::string& count : {ui.TextOf(label->GetNode()), std::string("48/50"), std::string("99/99")}) {
        const std::optional<engine::Rect> drawn = DrawnTextBlock(painter, *label, count, SystemLanguage::English);
        ASSERT_TRUE(drawn) << count;
        EXPECT_TRUE(onCoin(*drawn)) << count << " runs over the coin";
        EXPECT_FALSE(drawn->Overlaps(key)) << count << " runs over the key";
    }
}

TEST_F(GridTest, AKeyOverTheStarOfTheDifficultyThatGivesItNamesTheLevelThatStillOffersAKey) {
    Arrive({D::ONE_STAR, D::TWO_STAR, D::UNLOCKED});
    // The first level's key waits on its third difficulty.
    LevelSelector* first = Selector(0);
    EXPECT_EQ(ui.Find(Button(0) + "/Key")->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
              first->stars[2]->GetNode()->GetComponent<engine::RectTransform>()->AnchoredPosition().x);
    // The last shown level that still gives a key.
    EXPECT_EQ(Progress().CurrentRestaurantData()->NextKeyLevelIndex(), 2);
}

TEST_F(GridTest, AReusedButtonDrawsALockedPlateLevelTappableWithItsOwnLookAndNoFarmMark) {
    Arrive({D::ONE_STAR, D::ONE_STAR});
    LevelSelector* plate = Selector(2);
    LevelSO* plateLevel = plate->LevelData();
    LevelSO* ordinary = Selector(1)->LevelData();
    // The button last stood for a locked ordinary level and for a farm level.
    plate->UpdateLevel(ordinary, -1, 2, 2);
    ASSERT_FALSE(plate->button->interactable);
    ui.Find(Button(2) + "/Farm")->SetActive(true);
    plate->UpdateLevel(plateLevel, -1, 3, 2);
    EXPECT_TRUE(plate->button->interactable);
    EXPECT_EQ(plate->imagesToModify[0]->GetMaterial(), nullptr);
    EXPECT_FALSE(Part(2, "Farm"));
    // And a tap on it, with its two keys there, starts its unlock.
    int unlocks = 0;
    engine::Subscription counted = LevelSelector::OnUnlockLevels.Add([&](float, int child) { unlocks += child == 2; });
    ui.Tap(Button(2));
    EXPECT_EQ(unlocks, 1);
}

TEST_F(GridTest, ALevelWithoutAKeyDifficultyHidesItsKeyAndNamesNoKeyLevel) {
    Arrive({D::ONE_STAR});
    LevelSelector* first = Selector(0);
    LevelSO keyless;
    LevelDifficultySO plain;
    keyless.levelDifficulty = {&plain, &plain, &plain};
    Progress().CurrentRestaurantData()->SetNextKey(-1);
    first->UpdateLevel(&keyless, 0, 1, 0);
    EXPECT_FALSE(Part(0, "Key"));
    EXPECT_EQ(Progress().CurrentRestaurantData()->NextKeyLevelIndex(), -1);
    EXPECT_TRUE(Part(0, "Number"));
}

TEST_F(GridTest, TheFarmLevelShowsTheFarmMarkAndTheReplayMarkOverItsDrawnDifficulty) {
    Arrive(std::vector<D>(24, D::THREE_STAR));
    const std::pair<int, int> farm = Progress().CurrentRestaurantData()->GetFarmLevel();
    ASSERT_NE(farm.first, -1) << "a finished restaurant draws a farm level";
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Part(i, "Farm"), i == farm.first) << i;
    ASSERT_TRUE(Part(farm.first, "Replay"));
    EXPECT_EQ(ui.Find(Button(farm.first) + "/Replay")->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
              Selector(farm.first)
                  ->stars[farm.second]
                  ->GetNode()
                  ->GetComponent<engine::RectTransform>()
                  ->AnchoredPosition()
                  .x);
}

}  // namespace
