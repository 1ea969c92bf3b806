// The lose window: what it shows of the lost level, and its ways on (retry with or without a heart, back to the
// world map, to the kitchen upgrades).
#include "ui/level/lose_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/csv_sheet.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_settings_data.h"
#include "platform/device/system_language.h"
#include "platform/render/text_painter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/drawn_text.h"
#include "ui/level/end_window_fixture.h"
#include "ui/level/food_truck_progress.h"

namespace {

#define LOSE_WINDOW "Canvas/GameInterface/LosePanel"
constexpr const char* kWindow = LOSE_WINDOW;

struct LoseCase {
    const char* name;
    const char* button;
    int hearts;
    const char* scene;  // where the loader goes; "" for nowhere
    int heartsAfter;
    bool upgrades;  // the world map is asked to open the kitchen upgrades
};

class LosePanelTest : public EndWindowTest, public testing::WithParamInterface<LoseCase> {};

TEST_P(LosePanelTest, EachButtonLeadsWhereItSays) {
    const LoseCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1"));
    Manager().SetCurrentCoins(12);
    Manager().LoseGame();
    Frames(2);
    ASSERT_TRUE(ui.IsShown(ui.Find(kWindow)));
    EXPECT_EQ(ui.TextOf(LOSE_WINDOW "/NormalPanel/Goals/CoinsBanner/Text"), "12/18");
    EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW "/NormalPanel/Goals/LikesBanner"))) << "no likes goal";
    EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW "/UpgradeButton/Bubble"))) << "a first loss";
    NewPlayerData& record = *controller->PlayerData();
    record.EnergyData().SetCurrentEnergy(c.hearts, false);

    ui.Tap(ui.Find(kWindow)->Find(c.button));
    if (std::string(c.button) == "RetryButton" && c.hearts > 0) {
        // The retry window comes between: its own retry replays.
        Frames(2);
        ASSERT_TRUE(ui.IsShown(ui.Find("Canvas/GameInterface/RetryPanel")));
        EXPECT_EQ(record.EnergyData().CurrentEnergy(), c.hearts) << "the heart is spent by the replay";
        ui.Tap("Canvas/GameInterface/RetryPanel/RetryButton");
    }
    EXPECT_EQ(loader->ChangingScene() ? loader->SceneName() : "", c.scene);
    EXPECT_EQ(record.EnergyData().CurrentEnergy(), c.heartsAfter);
    EXPECT_EQ(controller->openRestaurantShop, c.upgrades);
    const bool stays = std::string(c.scene).empty();
    EXPECT_EQ(ui.Find(kWindow)->ActiveSelf(), stays || std::string(c.button) != "RetryButton");
    EXPECT_EQ(Interface().losePanel->GetComponent<LosePanel>()->LivesSource(), stays ? "Jugar" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LosePanelTest,
    testing::Values(LoseCase{"RetrySpendsAHeartAndReplays", "RetryButton", 3, "Restaurant1", 2, false},
                    LoseCase{"RetryWithoutHeartsAsksForLives", "RetryButton", 0, "", 0, false},
                    LoseCase{"CloseGoesToTheWorldMap", "CloseButton", 3, "World1", 3, false},
                    LoseCase{"UpgradeOpensTheKitchenUpgrades", "UpgradeButton", 3, "World1", 3, true}),
    [](const testing::TestParamInfo<LoseCase>& info) { return std::string(info.param.name); });

// Every line the chef may say, in every language the game ships, wraps clear of the close button, the picture and
// the title's ribbon.
TEST_F(EndWindowTest, TheLoseWindowsChefLineIsNeverUnderItsCloseButtonOrPicture) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1"));
    Localization::Initialize();
    Manager().LoseGame();
    Frames(2);
    engine::TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable());
    const auto* line = ui.Find(LOSE_WINDOW "/NormalPanel/Description")->GetComponent<engine::Text>();
    const auto* band = line->GetNode()->GetComponent<engine::RectTransform>();
    const engine::Rect at = *band->ScreenRect();
    const float pixelsPerUnit = at.height / band->Height();
    std::vector<engine::Rect> keepOff;
    for (const char* path :
         {LOSE_WINDOW "/CloseButton", LOSE_WINDOW "/NormalPanel/Picture", LOSE_WINDOW "/LoseRibbon"}) {
        keepOff.push_back(*ui.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    std::ifstream table(GameContentFolder() / "Localization.csv");
    std::string header;
    ASSERT_TRUE(std::getline(table, header));
    CsvRow languages(header);
    ASSERT_GE(languages.Count(), 8u) << "the key and seven languages";
    for (size_t l = 1; l < languages.Count(); ++l) {
        for (int n = 0; n < GameController::maxLoseChefText; ++n) {
            std::string key = "LosePanel.Chef" + std::to_string(n);
            std::string text = Localization::GetString(languages[l], key);
            engine::TextPainter::Request request;
            request.text = text;
            request.fontSize = line->fontSize;
            request.style = line->fontStyle;
            request.pixelsPerUnit = pixelsPerUnit;
            request.wrapWidth = at.width;
            request.alignX = 0.5f;
            auto drawn = painter.Render(request);
            ASSERT_NE(drawn, nullptr) << languages[l] << " " << key;
            // Centred in the band both ways, as the window draws it.
            const float w = static_cast<float>(drawn->width), h = static_cast<float>(drawn->height);
            const engine::Rect block{at.x + (at.width - w) / 2, at.y + (at.height - h) / 2, w, h};
            for (const engine::Rect& other : keepOff) {
                EXPECT_FALSE(block.Overlaps(other)) << languages[l] << " " << key << ": \"" << text << "\"";
            }
        }
    }
}

// The chef's line follows a language chosen while the window shows, and stays the line the window drew.
TEST_F(EndWindowTest, TheLoseWindowsChefLineFollowsALanguageChosenWhileItShows) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1"));
    Localization::Initialize();
    controller->PlayerData()->Settings().SetLanguage(SystemLanguage::English);
    Manager().LoseGame();
    Frames(2);
    const std::string line = LOSE_WINDOW "/NormalPanel/Description";
    std::string key;
    for (int n = 0; n < GameController::maxLoseChefText && key.empty(); ++n) {
        const std::string each = "LosePanel.Chef" + std::to_string(n);
        if (ui.TextOf(line) == Localization::GetString("English", each)) key = each;
    }
    ASSERT_FALSE(key.empty()) << "the chef says \"" << ui.TextOf(line) << "\"";
    for (const SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::Japanese}) {
        const std::string name(SystemLanguageName(language));
        controller->PlayerData()->Settings().SetLanguage(language);
        Localization::onLanguageChanged.Raise(language);
        EXPECT_NE(Localization::GetString(name, key), Localization::GetString("English", key)) << name;
        EXPECT_EQ(ui.TextOf(line), Localization::GetString(name, key)) << name;
    }
}

// A food-truck loss shows the food-truck block: the tour falls back to its checkpoint and the truck drives back
// there, the goals read as on a regular level, no upgrades are offered, and Close leads to the tour's map.
TEST_F(EndWindowTest, AFoodTruckLossSendsTheTourBackToItsCheckpointInTheFoodTruckBlock) {
    ASSERT_TRUE(StartTourLevel(2));
    Manager().LoseGame();
    Frames(2);
    const std::string block = LOSE_WINDOW "/FoodTruckPanel";
    ASSERT_TRUE(ui.IsShown(ui.Find(block)));
    EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW "/NormalPanel")));
    // The tour's second level asks for 9 dishes only.
    EXPECT_EQ(ui.TextOf(block + "/Goals/DishesBanner/Text"), "0/9");
    EXPECT_FALSE(ui.IsShown(ui.Find(block + "/Goals/CoinsBanner")));
    EXPECT_FALSE(ui.IsShown(ui.Find(block + "/NoBurn")));
    const FoodTruckData& tour = controller->PlayerData()->FoodTruckData();
    EXPECT_EQ(tour.CurrentLevel(), 0) << "back at the checkpoint";
    EXPECT_EQ(tour.LevelBeforeLosing(), 2);
    EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW "/UpgradeButton")));
    EXPECT_EQ(ui.Find(LOSE_WINDOW "/RetryButton")->GetComponent<engine::RectTransform>()->AnchoredPosition().x, 0);
    const std::string strip = block + "/Strip/FoodTruckProgress";
    Seconds(FoodTruckProgress::kMoveSeconds + 0.2);
    EXPECT_NEAR(ui.Find(strip + "/Truck")->Position().x, ui.Find(strip + "/Levels/Level1")->Position().x, 0.01);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FoodTruckProgress: the truck goes back from level 2 to level 1"));

    ui.Tap(LOSE_WINDOW "/CloseButton");
    EXPECT_EQ(loader->ChangingScene() ? loader->SceneName() : "", "FoodTruck");
}

// A food-festival loss shows the lose window's title and the festival block with the festival's bar as it stands,
// and Close leads to the festival's map.
TEST_F(EndWindowTest, AFoodFestivalLossShowsTheFestivalBlockWithItsBar) {
    ASSERT_TRUE(StartFestivalLevel(3, 4));
    Manager().LoseGame();
    Frames(2);
    const std::string block = LOSE_WINDOW "/FoodFestivalPanel";
    ASSERT_TRUE(ui.IsShown(ui.Find(block)));
    for (const char* other : {"/NormalPanel", "/FoodTruckPanel", "/SeasonalPanel"}) {
        EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW + std::string(other)))) << other;
    }
    EXPECT_FLOAT_EQ(ui.Find(block + "/FoodFestivalRewardBar/Fill")->GetComponent<engine::Image>()->FillAmount(),
                    3.0f / 15);
    EXPECT_EQ(ui.TextOf(block + "/FoodFestivalRewardBar/Plates/Text"), "3");
    // Titled like every lose window.
    ASSERT_TRUE(ui.IsShown(ui.Find(LOSE_WINDOW "/LoseRibbon")));
    EXPECT_EQ(ui.TextOf(LOSE_WINDOW "/LoseRibbon/LoseText"), Localization::GetString("English", "LosePanel.Title"));
    EXPECT_NE(Localization::GetString("English", "LosePanel.Title"), "LosePanel.Title");
    // On one line within the ribbon in every language.
    engine::TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable());
    const auto* title = ui.Find(LOSE_WINDOW "/LoseRibbon/LoseText")->GetComponent<engine::Text>();
    const engine::Rect band = *title->GetNode()->GetComponent<engine::RectTransform>()->ScreenRect();
    for (const SystemLanguage language : controller->gameSettings->SupportedLanguanges()) {
        const std::string name(SystemLanguageName(language));
        const std::string text = Localization::GetString(name, "LosePanel.Title");
        const std::optional<engine::Rect> drawn = DrawnTextBlock(painter, *title, text, language);
        ASSERT_TRUE(drawn) << name;
        EXPECT_LE(drawn->width, band.width) << name << ": \"" << text << "\"";
    }
    EXPECT_FALSE(ui.IsShown(ui.Find(LOSE_WINDOW "/UpgradeButton")));
    ui.Tap(LOSE_WINDOW "/CloseButton");
    EXPECT_EQ(loader->ChangingScene() ? loader->SceneName() : "", "FoodFestival");
}

}  // namespace
