// The win window: the prizes it shows, the claim that grants them once, and the way out of the kitchen (the world
// map, or the second level straight after the very first win when the remote switch allows it).
#include "ui/level/win_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_settings_so.h"
#include "data/player/game_event.h"
#include "data/player/game_event_level.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "data/player/world_data.h"
#include "data/save/serializable_game_event.h"
#include "online/analytics/firebase_manager.h"
#include "platform/device/system_language.h"
#include "platform/services/remote_config_service.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/ads/ads_manager.h"
#include "support/drawn_picture.h"
#include "support/drawn_text.h"
#include "support/fake_services.h"
#include "support/level_script.h"
#include "ui/level/end_window_fixture.h"
#include "ui/level/food_festival_reward_bar.h"
#include "ui/level/food_truck_progress.h"

namespace {

constexpr const char* kClaim = "Canvas/GameInterface/WinPanel/Buttons/ClaimButton";

class WinPanelTest : public EndWindowTest {
protected:
    // Wins the level with these earnings and waits for the claim button.
    void Win(int coins, int comboCoins) {
        Manager().SetCurrentCoins(coins);
        Manager().currentComboCoins = comboCoins;
        Manager().WinGame();
        // The opening (0.83 s), then the coin reveal, the gem's when one was won, and the combo line: a second each.
        Seconds(4.1);
    }
    // The claim waits for the currency bar to drop back in (0.34 s) before it grants.
    void ClaimAndGrant() {
        ui.Tap(kClaim);
        Seconds(0.4);
    }
    std::string BarCoins() const { return ui.TextOf("Canvas/GameInterface/WinPanel/CurrencyBar/CoinBanner/Amount"); }
    NewPlayerData& Record() const { return *controller->PlayerData(); }
    int WorldCoins() const { return Record().Inventory().Coins().Value(); }
};

struct ClaimCase {
    const char* name;
    const char* variant;
    LEVEL_DIFFICULTY before;
    int gems;  // granted
    bool key;  // the key banner shows (the key itself is recorded at the win)
};

class WinPanelClaimTest : public WinPanelTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(WinPanelClaimTest, ClaimGrantsTheEarningsOnceThenLeavesForTheWorldMap) {
    const ClaimCase& c = GetParam();
    ASSERT_TRUE(StartLevel(c.variant, c.before));
    const int gems = Record().Inventory().Gems();
    Win(37, 5);
    ASSERT_TRUE(ui.IsShown(ui.Find(kClaim))) << "the claim button shows after the reveal";
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/WinPanel/Prizes/CoinsBanner/Text"), "37");
    EXPECT_EQ(ui.IsShown(ui.Find("Canvas/GameInterface/WinPanel/Prizes/GemBanner")), c.gems > 0);
    EXPECT_EQ(ui.IsShown(ui.Find("Canvas/GameInterface/WinPanel/Prizes/KeyBanner")), c.key);
    EXPECT_EQ(controller->JustWonKey, c.key);
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/WinPanel/ComboText"), "+5 Combo");
    EXPECT_EQ(WorldCoins(), 0) << "nothing is granted before the claim";
    // The combo line follows a language chosen while the window shows, and back.
    for (const SystemLanguage language : {SystemLanguage::Russian, SystemLanguage::English}) {
        Record().Settings().SetLanguage(language);
        Localization::onLanguageChanged.Raise(language);
        EXPECT_EQ(ui.TextOf("Canvas/GameInterface/WinPanel/ComboText"),
                  "+5 " + Localization::GetString(std::string(SystemLanguageName(language)), "Label.Combo"));
    }

    EXPECT_EQ(BarCoins(), "0");
    ui.Tap(kClaim);
    Interface().winPanel->ClaimButton();  // a second press
    EXPECT_EQ(WorldCoins(), 0) << "the bar drops back in first";
    Seconds(0.4);
    Interface().winPanel->ClaimButton();  // and a third
    EXPECT_EQ(WorldCoins(), 37);
    EXPECT_EQ(Progress().CurrentWorldData()->Coins().Value(), 37);
    EXPECT_EQ(Record().Inventory().Gems(), gems + c.gems);
    EXPECT_EQ(BarCoins(), "0") << "the bar's counter waits for the first flying coin";
    EXPECT_FALSE(loader->ChangingScene());

    // The coins scatter and fly (about 1.4 s), the bar counts up as the first lands, 1.5 s later the map.
    Seconds(1.6);
    EXPECT_NE(BarCoins(), "0");
    EXPECT_FALSE(loader->ChangingScene());
    Seconds(1.5);
    EXPECT_EQ(BarCoins(), "37");
    EXPECT_TRUE(loader->ChangingScene());
    EXPECT_EQ(loader->SceneName(), "World1");
    EXPECT_EQ(WorldCoins(), 37) << "granted once";
}

INSTANTIATE_TEST_SUITE_P(
    Wins, WinPanelClaimTest,
    testing::Values(ClaimCase{"FirstStarOfAKeyLevel", "DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, true},
                    ClaimCase{"SecondStar", "DonutCafe.Level1.D2", LEVEL_DIFFICULTY::ONE_STAR, 0, false},
                    ClaimCase{"ThirdStarEarnsTheGem", "DonutCafe.Level1.D3", LEVEL_DIFFICULTY::TWO_STAR, 1, true}),
    [](const testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

// The remote configuration with the automatic second level switched on.
class AutoNextOn : public LocalRemoteConfigService {
public:
    bool GetBool(std::string_view key) const override {
        return key == "ftue_autonext_level2" || LocalRemoteConfigService::GetBool(key);
    }
};

struct AutoNextCase {
    const char* name;
    bool switchOn;
    int hearts;
    const char* scene;
    int heartsAfter;
};

class WinPanelAutoNextTest : public WinPanelTest, public testing::WithParamInterface<AutoNextCase> {};

TEST_P(WinPanelAutoNextTest, TheVeryFirstWinGoesStraightIntoTheSecondLevelWhenAllowed) {
    const AutoNextCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1"));
    std::unique_ptr<RemoteConfigService> remote =
        c.switchOn ? std::make_unique<AutoNextOn>() : std::make_unique<LocalRemoteConfigService>();
    auto* firebase = engine::Node::Create("Firebase")
                         ->AddComponent<FirebaseManager>(
                             std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1)), std::move(remote));
    firebase->InitializePlugin();
    Frames(3);
    ASSERT_TRUE(FirebaseManager::IsReady());
    Win(18, 0);
    Record().EnergyData().SetCurrentEnergy(c.hearts, false);  // the hearts at the claim
    ClaimAndGrant();
    Seconds(3.0);  // the coins' flight, then 1.5 s
    EXPECT_EQ(loader->SceneName(), c.scene);
    EXPECT_EQ(Record().EnergyData().CurrentEnergy(), c.heartsAfter);
    if (std::string(c.scene) == "Restaurant1") {
        EXPECT_EQ(Progress().CurrentLevelIndex(), 1);
        ASSERT_NE(controller->currentLevel, nullptr);
        EXPECT_EQ(controller->currentLevel->AssetName(), "DonutCafe.Level2.D1");
    } else {
        EXPECT_EQ(Progress().CurrentLevelIndex(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstWin, WinPanelAutoNextTest,
                         testing::Values(AutoNextCase{"SwitchOnCostsAHeart", true, 3, "Restaurant1", 2},
                                         AutoNextCase{"SwitchOff", false, 3, "World1", 3},
                                         AutoNextCase{"NoHeartLeft", true, 0, "World1", 0}),
                         [](const testing::TestParamInfo<AutoNextCase>& info) { return std::string(info.param.name); });

// Rewarded videos allowed for a player past the first levels.
class AdsHost : public PluginUtils::AdsManager::Host {
public:
    std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override { return std::nullopt; }
    bool FirstRestaurantLevelPassed(int) override { return true; }
    bool HasNoAdsInterstitial() override { return false; }
    bool IsSubscriber() override { return false; }
};

struct DoubleCase {
    const char* name;
    bool watched;
    int granted;
};

class WinPanelDoubleCoinsTest : public WinPanelTest, public testing::WithParamInterface<DoubleCase> {};

TEST_P(WinPanelDoubleCoinsTest, AWatchedVideoBeforeTheClaimDoublesTheCoins) {
    const DoubleCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D2", LEVEL_DIFFICULTY::ONE_STAR));
    Progress().GetLevel(0, 0, 3)->SetLevelDifficulty(LEVEL_DIFFICULTY::ONE_STAR);  // the button's own gate
    auto network = std::make_unique<FakeAdNetworkService>(ServiceScript::ReadyAfter(1));
    FakeAdNetworkService* fake = network.get();
    auto* ads = engine::Node::Create("Ads")->AddComponent<PluginUtils::AdsManager>(std::move(network));
    AdsHost host;
    ads->SetHost(&host);
    ads->InitializePlugin();
    Frames(2);

    Win(37, 0);
    const std::string id = controller->gameSettings->AdsPlacement()->InGameDoubleCoins();
    ASSERT_FALSE(fake->fetches.empty());
    EXPECT_EQ(fake->fetches.back().placement, id);
    constexpr const char* button = "Canvas/GameInterface/WinPanel/Buttons/DoubleRewardButton";
    EXPECT_FALSE(ui.IsShown(ui.Find(button))) << "no video ready yet";
    fake->AnswerFetch(fake->fetches.size() - 1, true);
    Frames(1);  // the button row lays the new button out
    ASSERT_TRUE(ui.IsShown(ui.Find(button)));

    fake->showResult = AdShowResult{true, c.watched, false, ""};
    ui.Tap(button);
    Frames(2);
    EXPECT_FALSE(ui.IsShown(ui.Find(button)));
    Seconds(1.1);
    EXPECT_EQ(ui.TextOf("Canvas/GameInterface/WinPanel/Prizes/CoinsBanner/Text"), std::to_string(c.granted));
    ClaimAndGrant();
    EXPECT_EQ(WorldCoins(), c.granted);
    EXPECT_EQ(Record().FirstDailyCoinReward(), c.watched);
    ads->SetHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Videos, WinPanelDoubleCoinsTest,
                         testing::Values(DoubleCase{"Watched", true, 74}, DoubleCase{"LeftEarly", false, 37}),
                         [](const testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

// A food-truck win grants nothing here: the strip passes the level in play, the truck drives on to the next level,
// and only then the claim shows, reading "Map"; it leads to the tour's map.
TEST_F(WinPanelTest, AFoodTruckWinPassesTheTourLevelDrivesTheTruckOnAndLeavesForTheTourMap) {
    ASSERT_TRUE(StartTourLevel(2));
    const int coins = WorldCoins();
    Manager().SetCurrentCoins(40);
    Manager().WinGame();
    Frames(1);
    const std::string strip = "Canvas/GameInterface/WinPanel/FoodTruckPanel/FoodTruckProgress";
    ASSERT_TRUE(ui.IsShown(ui.Find(strip)));
    EXPECT_FALSE(ui.IsShown(ui.Find("Canvas/GameInterface/WinPanel/Prizes")));
    EXPECT_FALSE(ui.IsShown(ui.Find(kClaim))) << "the claim waits for the truck";
    EXPECT_EQ(Record().FoodTruckData().CurrentLevel(), 2) << "the second level is passed";
    auto circle = [&](int level) { return ui.Find(strip + "/Levels/Level" + std::to_string(level)); };
    EXPECT_EQ(circle(3)->GetComponent<engine::Image>()->GetMaterial(), nullptr) << "the new level is reached";
    Seconds(FoodTruckProgress::kMoveSeconds + 0.2);
    EXPECT_NEAR(ui.Find(strip + "/Truck")->Position().x, circle(3)->Position().x, 0.01);
    ASSERT_TRUE(ui.IsShown(ui.Find(kClaim)));
    EXPECT_EQ(ui.TextOf(std::string(kClaim) + "/Label"), "Map");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FoodTruckProgress: the truck goes on from level 2 to level 3"));

    ui.Tap(kClaim);
    EXPECT_EQ(loader->ChangingScene() ? loader->SceneName() : "", "FoodTruck");
    EXPECT_EQ(WorldCoins(), coins) << "the tour's rewards belong to its map";
}

// Winning the tour's last level finishes it: the strip shows its finished state.
TEST_F(WinPanelTest, WinningTheToursLastLevelShowsTheFinishedStrip) {
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, [this] {
        FoodTruckData& tour = RunTour(1);
        const auto& levels = db.Get<FoodTruckLevels>(FoodTruckLevels::kFoodTruckAsset)->Levels();
        const int last = static_cast<int>(levels.size());
        tour.RestoreTrueCurrentLevel();
        while (tour.CurrentLevel() < last - 1) tour.PassCurrentLevel();
        tour.CheaterProtection();
        controller->currentLevel = levels.back();
    }));
    Manager().WinGame();
    Seconds(FoodTruckProgress::kMoveSeconds);
    const std::string strip = "Canvas/GameInterface/WinPanel/FoodTruckPanel/FoodTruckProgress";
    EXPECT_TRUE(Record().FoodTruckData().Finished());
    EXPECT_TRUE(ui.IsShown(ui.Find(strip + "/Finished")));
    EXPECT_FALSE(ui.IsShown(ui.Find(strip + "/Levels")));
    EXPECT_TRUE(ui.IsShown(ui.Find(kClaim)));
}

// A food-festival win shows the festival's bar as it stood before the win, grows it to the level just won, and
// the claim, reading "Map", leads to the festival's map.
TEST_F(WinPanelTest, AFoodFestivalWinGrowsTheFestivalBarAndLeavesForTheFestivalMap) {
    ASSERT_TRUE(StartFestivalLevel(1, 2));
    Manager().WinGame();
    Frames(1);
    const std::string bar = "Canvas/GameInterface/WinPanel/FoodFestivalPanel/FoodFestivalRewardBar";
    ASSERT_TRUE(ui.IsShown(ui.Find(bar)));
    EXPECT_FALSE(ui.IsShown(ui.Find("Canvas/GameInterface/WinPanel/Prizes")));
    EXPECT_EQ(Record().FoodFestivalData().GetCompletedLevels(), 2) << "the win was recorded before the window";
    const auto* fill = ui.Find(bar + "/Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f / 15);
    EXPECT_EQ(ui.TextOf(bar + "/Plates/Text"), "1");
    Seconds(FoodFestivalRewardBar::kWinDelay - 0.1);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f / 15) << "the bar waits before it grows";
    Seconds(FoodFestivalRewardBar::kWinGrowth + 0.2);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 2.0f / 15);
    EXPECT_EQ(ui.TextOf(bar + "/Plates/Text"), "2");
    EXPECT_EQ(ui.TextOf(std::string(kClaim) + "/Label"), "Map");
    // In every language the label is drawn on the claim beside its icon, and the claim stays on the panel.
    engine::TextPainter painter;
    ASSERT_TRUE(painter.FontsAvailable());
    const auto rectOf = [this](const std::string& path) {
        return *ui.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const engine::Rect panel = rectOf("Canvas/GameInterface/WinPanel/Panel");
    const engine::Rect claim = rectOf(kClaim), icon = rectOf(std::string(kClaim) + "/Icon");
    const auto inside = [](const engine::Rect& r, const engine::Rect& in) {
        return r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width && r.y + r.height <= in.y + in.height;
    };
    EXPECT_TRUE(inside(claim, panel));
    const auto* label = ui.Find(std::string(kClaim) + "/Label")->GetComponent<engine::Text>();
    for (const SystemLanguage language : controller->gameSettings->SupportedLanguanges()) {
        const std::string name(SystemLanguageName(language));
        const std::optional<engine::Rect> drawn =
            DrawnTextBlock(painter, *label, Localization::GetString(name, "FoodTruck.Map"), language);
        ASSERT_TRUE(drawn) << name;
        EXPECT_TRUE(inside(*drawn, claim)) << name;
        EXPECT_FALSE(drawn->Overlaps(icon)) << name;
    }
    // The label follows a language chosen while the window shows.
    Record().Settings().SetLanguage(SystemLanguage::French);
    Localization::onLanguageChanged.Raise(SystemLanguage::French);
    EXPECT_EQ(ui.TextOf(std::string(kClaim) + "/Label"), Localization::GetString("French", "FoodTruck.Map"));
    ui.Tap(kClaim);
    EXPECT_EQ(loader->ChangingScene() ? loader->SceneName() : "", "FoodFestival");
}

// The win window's game-event block pictures what the running event counts: the dishes of a plates event, the
// drinks, the customers or the streak's wins the level added.
struct EventIconCase {
    const char* name;
    GAME_EVENT type;
    const char* level;  // what the level sold and served before the win (see LevelScript)
};
void PrintTo(const EventIconCase& c, std::ostream* os) {
    *os << c.name;
}

class WinPanelEventIconTest : public WinPanelTest, public testing::WithParamInterface<EventIconCase> {};

TEST_P(WinPanelEventIconTest, TheGameEventsIconIsAPictureOfWhatItCounts) {
    const EventIconCase& c = GetParam();
    ASSERT_TRUE(StartLevel("DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, [this, &c] {
        if (LevelData* eighth = Progress().GetLevel(0, 0, 7)) eighth->SetLevelDifficulty(LEVEL_DIFFICULTY::UNLOCKED);
        SerializableGameEvent definition;
        definition.t = static_cast<int>(c.type);
        definition.e = SerializableDateTime(GameClock::Now().AddDays(7));
        definition.p = std::vector<int>{10, 20};
        definition.r = std::vector<SerializableGameEventReward>(2);
        definition.g = std::vector<int>(2, 0);
        definition.c = 0;
        Record().SetEventFromPlayFab(GameEvent(definition));
        // A streak counts only its key level.
        const GameEventLevel counted = Record().GameEvent().GetGameEventLevel();
        if (!counted.allowAllLevels) Progress().SetCurrentLevelIndex(counted.level);
        Record().GameEvent().CheckSubscribe(false);
    }));
    engine::Node kitchen("Kitchen");
    LevelScript script;
    ASSERT_TRUE(script.AddPlates(kitchen, db));
    script.Play(c.level);
    Win(10, 0);
    Seconds(1.1);  // the event's count rises over a second
    const engine::Image* icon = Interface().winPanel->gameEventImage;
    ASSERT_TRUE(ui.IsShown(icon->GetNode()));
    EXPECT_EQ(Interface().winPanel->gameEventText->text, c.type == GAME_EVENT::STREAK ? "+1" : "+2");
    EXPECT_GT(ColoursDrawn(icon->sprite), kPictureColours) << icon->sprite << " draws a bare shape";
}

INSTANTIATE_TEST_SUITE_P(Events, WinPanelEventIconTest,
                         testing::Values(EventIconCase{"Plates", GAME_EVENT::PLATE, "ee"},
                                         EventIconCase{"Drinks", GAME_EVENT::DRINK, "jj"},
                                         EventIconCase{"Customers", GAME_EVENT::CUSTOMERS, "cc"},
                                         EventIconCase{"Streak", GAME_EVENT::STREAK, ""}),
                         [](const testing::TestParamInfo<EventIconCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
