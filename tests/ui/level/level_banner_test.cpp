// The level banner in a real level start: "Level N" of the progress's current level and its stars (won, the one to
// win, blocked); every star won at three stars; a missing progress record logs and keeps the scene's stars; an event
// level hides the stars and is named by its place in its tour. The title hides for three frames while the layout
// settles.
#include "ui/level/level_banner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv_sheet.h"
#include "core/localization.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/food_truck_data.h"
#include "data/player/player_settings_data.h"
#include "platform/device/system_language.h"
#include "platform/render/text_painter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/level/level_window_fixture.h"

namespace {

// A node of the banner, by its path under the banner.
std::string Banner(std::string_view child) {
    std::string path = "Canvas/GameInterface/LevelBanner/";
    path += child;
    return path;
}

class LevelBannerTest : public LevelWindowTest {
protected:
    std::vector<std::string> Stars() const {
        std::vector<std::string> sprites;
        for (int i = 0; i < 3; ++i) {
            engine::Node* star = ui.Find(Banner("Stars/Star" + std::to_string(i)));
            sprites.push_back(ui.IsShown(star) ? star->GetComponent<engine::Image>()->sprite : "hidden");
        }
        return sprites;
    }
    std::string Title() const { return ui.TextOf(Banner("Title")); }
};

const std::string kWon = "UI/Icon/Star", kToWin = "UI/Icon/Star/ToPlay", kBlocked = "UI/Icon/Star/Empty";

struct StarsCase {
    const char* name;
    LEVEL_DIFFICULTY state;
    std::vector<std::string> stars;
};

class LevelBannerStarsTest : public LevelBannerTest, public testing::WithParamInterface<StarsCase> {};

TEST_P(LevelBannerStarsTest, ShowsTheLevelsNumberAndItsStars) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", GetParam().state, 1));
    EXPECT_FALSE(ui.IsShown(ui.Find(Banner("Title")))) << "hidden while the layout measures";
    Frames(4);
    EXPECT_TRUE(ui.IsShown(ui.Find(Banner("Title"))));
    EXPECT_EQ(Title(), "Level 2");
    EXPECT_EQ(Stars(), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(
    States, LevelBannerStarsTest,
    testing::Values(StarsCase{"Unlocked", LEVEL_DIFFICULTY::UNLOCKED, {kToWin, kBlocked, kBlocked}},
                    StarsCase{"OneStar", LEVEL_DIFFICULTY::ONE_STAR, {kWon, kToWin, kBlocked}},
                    StarsCase{"TwoStars", LEVEL_DIFFICULTY::TWO_STAR, {kWon, kWon, kToWin}},
                    StarsCase{"ThreeStars", LEVEL_DIFFICULTY::THREE_STAR, {kWon, kWon, kWon}},
                    StarsCase{"Locked", LEVEL_DIFFICULTY::LOCKED, {kBlocked, kBlocked, kBlocked}}),
    [](const testing::TestParamInfo<StarsCase>& info) { return std::string(info.param.name); });

TEST_F(LevelBannerTest, TheTitleFollowsALanguageChosenDuringTheLevel) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1));
    Frames(4);
    Record().Settings().SetLanguage(SystemLanguage::French);
    Localization::onLanguageChanged.Raise(SystemLanguage::French);
    EXPECT_EQ(Title(), "Niveau 2");
}

TEST_F(LevelBannerTest, ALevelWithoutAProgressRecordLogsAndKeepsTheScenesStars) {
    // The progress points past the restaurant's levels, as a record that lost its level would.
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1,
                           [this] { Progress().SetCurrentLevelIndex(998); }));
    Frames(4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "LvlData is null"));
    EXPECT_EQ(Title(), "Level 999");
    EXPECT_EQ(Stars(), (std::vector<std::string>{kBlocked, kBlocked, kBlocked}));
}

TEST_F(LevelBannerTest, AFoodTruckLevelHidesTheStarsAndCountsInTheToursNumbering) {
    // The tour's third level in the first restaurant's kitchen, the tour standing there.
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, [this] {
        if (!controller->foodTruck) controller->foodTruck = db.Get<FoodTruckLevels>(FoodTruckLevels::kFoodTruckAsset);
        FoodTruckData& tour = Record().FoodTruckData();
        tour.PassCurrentLevel();
        tour.PassCurrentLevel();
        // Held back to its checkpoint while played: the title still names the level in play.
        tour.CheaterProtection();
        controller->currentLevel = db.Get<LevelDifficultySO>("FoodTruck.Level3");
    }));
    Frames(4);
    EXPECT_EQ(Title(), "Level 3");
    EXPECT_FALSE(ui.IsShown(ui.Find(Banner("Stars"))));
    EXPECT_EQ(Interface().GetNode()->Find("LevelBanner")->GetComponent<LevelBanner>()->layout->padding.right,
              LevelBanner::kEventLevelPadding);
    // With no stars under it the title keeps the middle of the banner, where the longest titles still fit.
    const engine::Rect title = *ui.Find(Banner("Title"))->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect banner =
        *ui.Find("Canvas/GameInterface/LevelBanner")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(title.Center().x, banner.Center().x, 1);
}

// "Level" and a two-digit number (every digit is drawn as wide) stay on one line of the title in every language
// the game ships, each drawn with its own font.
TEST_F(LevelBannerTest, TheTitleFitsOnOneLineInEveryLanguage) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level2.D1", LEVEL_DIFFICULTY::UNLOCKED, 1));
    Frames(4);
    Localization::Initialize();
    engine::TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable());
    const auto* title = ui.Find(Banner("Title"))->GetComponent<engine::Text>();
    const auto* band = title->GetNode()->GetComponent<engine::RectTransform>();
    const engine::Rect at = *band->ScreenRect();
    std::ifstream table(GameContentFolder() / "Localization.csv");
    std::string header;
    ASSERT_TRUE(std::getline(table, header));
    CsvRow languages(header);
    ASSERT_GE(languages.Count(), 8u) << "the key and seven languages";
    for (size_t l = 1; l < languages.Count(); ++l) {
        const std::string text = Localization::GetString(languages[l], "Label.Level") + " 88";
        engine::TextPainter::Request request;
        request.text = text;
        request.fontSize = title->fontSize;
        request.style = title->fontStyle;
        request.pixelsPerUnit = at.height / band->Height();
        request.language = SystemLanguageFromName(languages[l]).value_or(SystemLanguage::English);
        auto drawn = painter.Render(request);  // on one line, unwrapped
        ASSERT_NE(drawn, nullptr) << languages[l];
        EXPECT_LE(static_cast<float>(drawn->width), at.width)
            << languages[l] << ": \"" << text << "\" " << drawn->width;
    }
}

}  // namespace
