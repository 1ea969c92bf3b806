// The game's script commands in a whole run of the game, as `cookgame --script` runs it: the launch, Play, the first
// level won by the kitchen's bot and claimed, and the record it leaves; and the debug start straight into a level.
#include "debug/game_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/asset_bundle_manager.h"
#include "core/game_controller.h"
#include "core/init_scene.h"
#include "core/localization.h"
#include "data/content/content_database.h"
#include "data/content/customer_plate.h"
#include "data/content/ingredient_so.h"
#include "data/content/powerups.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/food_truck_data.h"
#include "data/player/game_event.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/player_settings_data.h"
#include "data/save/serializable_game_event.h"
#include "debug/autoplay_command.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/data_directory.h"
#include "platform/device/date_time.h"
#include "platform/device/preferences.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/local_backend_service.h"
#include "platform/ui/image.h"
#include "shop/ads/ads_manager.h"
#include "support/drawn_picture.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_services.h"
#include "support/game_content_fixture.h"
#include "support/startup_fixture.h"
#include "support/ui_driver.h"
#include "tutorial/tutorial_wiring.h"
#include "ui/level/game_interface.h"
#include "ui/level/game_top_bar.h"

namespace {

// An ad network whose every video loads at once and is watched to the end.
class WatchedVideos : public FakeAdNetworkService {
public:
    WatchedVideos() { showResult = AdShowResult{true, true, false, ""}; }
    void Fetch(AdFormat, const std::string& placement,
               std::function<void(bool loaded, const std::string& error)> done) override {
        // On the next frame, as a network answers.
        engine::Engine::Current().Post([this, placement, done = std::move(done)] {
            readyPlacements.push_back(placement);
            if (done) done(true, "");
        });
    }
};

class GameScriptTest : public StartupTest {
protected:
    // With `videos` the game's ads come from an ad network that always has a video; else from the desktop's.
    explicit GameScriptTest(bool videos = false) {
        engine::Resources::SetContentRoot(GameContentFolder());
        GameCommands::Register();
        RegisterAutoplayCommand();
        tutorial_wiring::Install();
        // Analytics and the downloadable content answer on frames, never from a worker thread.
        InitScene::SetRootServices([this, videos] {
            PersistentRootServices services;
            if (videos) services.adNetwork = std::make_unique<WatchedVideos>();
            services.analytics = std::make_unique<FakeAnalyticsService>(ServiceScript::ReadyAfter(1));
            auto storage = std::make_unique<FakeCloudStorage>();
            cloudFiles = storage.get();
            services.storage = std::move(storage);
            return services;
        });
        EXPECT_TRUE(InitScene::StartGame(GameContentFolder()));
        driver.RunFrames(1);
        // Before analytics is ready, which asks for the manifest.
        if (cloudFiles && AssetBundleManager::Instance)
            cloudFiles->AddBundle(AssetBundleManager::Instance->Path(), "world2", {"World2"});
    }

    static std::filesystem::path Script(const std::string& name) {
        return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path() / "debug" / "scripts" / name;
    }
    // The document a `dump record` line printed last, by its name ("progress", ...).
    nlohmann::json Dumped(const std::string& document) const {
        nlohmann::json last;
        const std::string prefix = document + ": ";
        for (const LogCapture::Line& line : log.Lines()) {
            if (line.text.rfind(prefix, 0) == 0) last = nlohmann::json::parse(line.text.substr(prefix.size()));
        }
        return last;
    }

    FakeCloudStorage* cloudFiles = nullptr;
    // A new player: saves and preferences of this test only.
    DataDirectory::ScopedOverride dataDirectory;
    engine::ScriptDriver driver{engine};
};

TEST_F(GameScriptTest, BotWinsTheFirstLevelAndTheClaimGrantsItsCoins) {
    ASSERT_EQ(driver.RunFile(Script("first_level_autoplay.txt")), 0) << driver.Failure();
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object()) << "no progress document dumped";
    const nlohmann::json& restaurant = progress["w"][0]["r"][0];
    EXPECT_EQ(restaurant["d"][0], 1);  // one star on the first level
    EXPECT_EQ(restaurant["d"][1], -1);
    // The level's attempt was counted at its start, and the star starts the count again.
    EXPECT_EQ(restaurant["a"][0], 0);
    // The claim granted the level's earnings into the world's coins (the first level's goal is 18).
    EXPECT_GE(progress["w"][0]["c"].get<int>(), 18);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WinPanel: granted " + progress["w"][0]["c"].dump() + " coins"));
    EXPECT_TRUE(Dumped("player").is_object());
    EXPECT_TRUE(Dumped("achievements").is_object());
}

TEST_F(GameScriptTest, DebugStartGoesStraightIntoTheLevelAndRefusesLevelsTheContentLacks) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"
                         "level 1 1 2 1\n"
                         "until \"GameManager: level start DonutCafe.Level2.D2\" 20\n"
                         "dump record\n"),
              0)
        << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Restaurant1");
    EXPECT_EQ(Dumped("progress")["w"][0]["r"][0]["a"][1], 1);  // the attempt of the level being played
    EXPECT_EQ(driver.Run("level 1 1 99 0\n"), 1);
    EXPECT_NE(driver.Failure().find("the content has no level 1 1 99 0"), std::string::npos) << driver.Failure();
}

// A debug start into each world's restaurant, with no map shown in between, draws with that world's art (its upgrade
// pictures of the restaurant's items), as the world's map would have set it.
TEST_F(GameScriptTest, DebugStartIntoAnotherWorldDrawsThatWorldsArt) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    struct Case {
        const char* start;
        const char* level;
        const char* art;
    };
    for (const Case& c : {Case{"level 3 1 2 0", "SushiBar.Level2.D1", "World2Art"},
                          Case{"level 4 1 2 0", "Churrascaria.Level2.D1", "World3Art"},
                          Case{"level 1 1 2 0", "DonutCafe.Level2.D1", "World0Art"}}) {
        ASSERT_EQ(driver.Run(std::string(c.start) + "\nuntil \"GameManager: level start " + c.level + "\" 20\n"), 0)
            << driver.Failure();
        const WorldAssetBundleSO* art = GameController::Instance->currentWorldAssetBundle;
        ASSERT_NE(art, nullptr) << c.start;
        EXPECT_EQ(art->AssetName(), c.art) << c.start;
    }
}

// The event commands refuse a player who has not opened the event yet, saying what it needs, before changing anything.
TEST_F(GameScriptTest, EventCommandsRefuseAPlayerWhoHasNotOpenedTheEvent) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"streak 2\n", "the streak needs the eighth level of the first restaurant open"},
        {"food-truck 2\n", "the food truck needs two stars on the seventh level of the first restaurant"},
        {"food-truck 99\n", "the tour has 6 levels"},
        {"food-festival 2\n", "the food festival needs two stars on the seventh level of the first restaurant"},
        {"food-festival 99\n", "the festival has 15 levels"},
    };
    for (const auto& [line, why] : cases) {
        EXPECT_EQ(driver.Run(line), 1) << line;
        EXPECT_NE(driver.Failure().find(why), std::string::npos) << driver.Failure();
    }
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "InitScene");
    NewPlayerData* record = GameController::Instance->PlayerData();
    EXPECT_EQ(record->GameEvent().Type(), GAME_EVENT::NONE);
    EXPECT_TRUE(record->FoodTruckData().Finished()) << "no tour was set up";
    EXPECT_FALSE(record->FoodFestivalData().IsAvailable()) << "no festival was set up";
}

// The level's windows played through taps, each script as a player would go: what each must leave behind.
struct LevelScript {
    const char* name;
    const char* file;
    std::vector<const char*> lines;  // log lines the run must have written
};

class LevelScriptTest : public GameScriptTest, public testing::WithParamInterface<LevelScript> {};

TEST_P(LevelScriptTest, PlaysThroughTheLevelsWindows) {
    const LevelScript& c = GetParam();
    ASSERT_EQ(driver.RunFile(Script(c.file)), 0) << driver.Failure();
    for (const char* line : c.lines) EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LevelScriptTest,
    testing::Values(LevelScript{"PauseAndResume", "level_pause_resume.txt", {"ResumeButton"}},
                    LevelScript{"FreezeAndCake", "level_freeze_and_cake.txt", {"Debug: cakes set to 1"}},
                    LevelScript{"TimeLossContinues",
                                "level_time_loss_continues.txt",
                                {"Debug: gems set to 100", "Continue declined", "Level lost: DonutCafe.Level5.D1"}},
                    LevelScript{"CustomersLossDeclined", "level_customers_loss_declined.txt", {"Continue declined"}},
                    LevelScript{"MomentumOffer", "level_momentum_offer.txt", {"ProcessValidPurchase"}},
                    LevelScript{"LoseRetryAndTheRecommendedBoost",
                                "level_lose_retry_boost.txt",
                                {"RetryPanel: recommended boost offered", "BoostUsageButton: MULTIPLY_COINS on"}},
                    LevelScript{"LeaveWithAStreakRunning",
                                "level_leave_streak_warning.txt",
                                {"PausePanel: streak warning shown", "LeavePanel: leaving the level"}},
                    LevelScript{"LeaveOnAFoodTruckLevel",
                                "level_leave_food_truck_warning.txt",
                                {"PausePanel: food-truck warning shown", "GameInterface: level resumed"}},
                    LevelScript{"WinOnAFoodTruckLevel",
                                "level_food_truck_win.txt",
                                {"FOODTRUCK level passed, now at 2", "WinPanel: leaving to FoodTruck"}},
                    LevelScript{"LossOnAFoodTruckLevel",
                                "level_food_truck_loss.txt",
                                {"LosePanel: food-truck block shown", "LosePanel: leaving to FoodTruck"}},
                    LevelScript{"AskFriendsOnTheMap",
                                "map_lives_ask_friends.txt",
                                {"ShowOutOfLives Jugar Ask", "SocialPanelController: send tab shown"}},
                    LevelScript{"OutOfHeartsOnTheMap",
                                "map_lives_refill.txt",
                                {"RefillLifePanel: opened from Jugar", "GemShopStandIn: shop opened for source 9",
                                 "RefillLifePanel: hearts filled for 100 gems"}},
                    LevelScript{"FirstLessonsByTheHand",
                                "first_lessons_by_the_hand.txt",
                                {"tap-hole: no hole, tap at (360, 640)", "Level won: DonutCafe.Level1.D1",
                                 "TutorialManager: granted Tutorial.After5Reward"}}),
    [](const testing::TestParamInfo<LevelScript>& info) { return std::string(info.param.name); });

TEST_F(GameScriptTest, PausingAndLeavingRecordsTheAttemptOnTheWorldMap) {
    ASSERT_EQ(driver.RunFile(Script("level_pause_leave.txt")), 0) << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    EXPECT_EQ(Dumped("progress")["w"][0]["r"][0]["a"][1], 1);  // the attempt at the second level stays counted
}

// Out of hearts on the map, the player waits: the game clock moved short of the next heart brings nothing, past it
// the bar's countdown brings one, and Play spends it on the level.
TEST_F(GameScriptTest, WaitingOnTheMapBringsAHeartBackThroughTheCountdownAndPlaysIt) {
    ASSERT_EQ(driver.RunFile(Script("map_heart_comes_back.txt")), 0) << driver.Failure();
    const auto& lines = log.Lines();
    auto at = [&](std::string_view text) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.find(text) != std::string::npos) return static_cast<long>(i);
        }
        return -1L;
    };
    const long closeToIt = at("Debug: game clock moved on 100 s"), heart = at("CurrencyUI: a heart came back (1)");
    ASSERT_GE(closeToIt, 0);
    EXPECT_GT(heart, closeToIt) << "no heart before its time";
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Restaurant1");
    EXPECT_EQ(Dumped("player")["e"]["c"], 0) << "the heart that came back went on the level";
}

// Boosts and kitchen upgrades through taps, each script copied next to this player's files so that its screenshots
// land there and not in the source tree.
class BoostScriptTest : public GameScriptTest {
protected:
    int RunCopy(const std::string& name) {
        const std::filesystem::path copy = dataDirectory.Dir() / name;
        std::filesystem::copy_file(Script(name), copy, std::filesystem::copy_options::overwrite_existing);
        return driver.RunFile(copy);
    }
    bool Logged(std::string_view text) const { return log.Contains(LogLevel::Info, text); }
};

// A restaurant reached as a player reaches it, with its screenshots beside the player's files as well.
struct RestaurantScript {
    const char* name;
    const char* file;
    int restaurant;  // its place in its world
    const char* shots[3];
    int world = 0;
};
void PrintTo(const RestaurantScript& c, std::ostream* os) {
    *os << c.name;
}
class RestaurantScriptTest : public BoostScriptTest, public testing::WithParamInterface<RestaurantScript> {};

// With the key of every level of the restaurants before it, a tap on the next restaurant runs its unlock ceremony
// on the map (a world's first restaurant opens on arriving in its world); its panel opens on its first level, which the
// bot wins in the restaurant's own kitchen, and the claim brings the player back to the map.
TEST_P(RestaurantScriptTest, TheKeysBeforeItOpenTheRestaurantWhoseFirstLevelIsWonInItsOwnKitchen) {
    const RestaurantScript& c = GetParam();
    ASSERT_EQ(RunCopy(c.file), 0) << driver.Failure();
    EXPECT_TRUE(Logged("NewRestaurantPanel: restaurant " + std::to_string(c.restaurant) + " unlocked"));
    EXPECT_FALSE(Logged("Debug start: level")) << "reached through taps, not a debug start";
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object());
    EXPECT_EQ(progress["w"][c.world]["r"][c.restaurant]["d"][0], 1) << "its first level has its first star";
    EXPECT_GE(progress["w"][c.world]["c"].get<int>(), 35) << "the level's coin goal at least was claimed";
    for (const char* shot : c.shots) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Restaurants, RestaurantScriptTest,
    ::testing::Values(
        RestaurantScript{
            "BurgerJoint",
            "burger_joint_from_the_map.txt",
            1,
            {"burger_joint_panel.png", "burger_joint_level1_english.png", "burger_joint_level1_japanese.png"}},
        RestaurantScript{"Pizzeria",
                         "pizzeria_from_the_map.txt",
                         2,
                         {"pizzeria_panel.png", "pizzeria_level1_english.png", "pizzeria_level1_japanese.png"}},
        RestaurantScript{
            "AsiaFusion",
            "asia_fusion_from_the_map.txt",
            3,
            {"asia_fusion_panel.png", "asia_fusion_level1_english.png", "asia_fusion_level1_japanese.png"}},
        // The second world's first restaurant opens with the world: its record finishes the first world and travels
        // there.
        RestaurantScript{"Cantina",
                         "cantina_from_the_map.txt",
                         0,
                         {"cantina_panel.png", "cantina_level1_english.png", "cantina_level1_japanese.png"},
                         1},
        RestaurantScript{"Taqueria",
                         "taqueria_from_the_map.txt",
                         1,
                         {"taqueria_panel.png", "taqueria_level1_english.png", "taqueria_level1_japanese.png"},
                         1},
        RestaurantScript{"TeaParty",
                         "tea_party_from_the_map.txt",
                         2,
                         {"tea_party_panel.png", "tea_party_level1_english.png", "tea_party_level1_japanese.png"},
                         1}),
    [](const auto& info) { return std::string(info.param.name); });

// The cantina's nachos arrive on its fifteenth level, a plate level opened from the map with the keys of the levels
// before it: its lesson runs, the bot follows it and wins the level in the cantina's kitchen.
TEST_F(BoostScriptTest, TheCantinasNachosArriveOnAPlateLevelOpenedFromTheMap) {
    ASSERT_EQ(RunCopy("cantina_nachos_from_the_map.txt"), 0) << driver.Failure();
    EXPECT_FALSE(Logged("Debug start: level")) << "reached through taps, not a debug start";
    EXPECT_TRUE(Logged("TutorialRestaurant: step 5 Cantina.Level15.Tutorial.GoodLuck"));
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object());
    EXPECT_EQ(progress["w"][1]["r"][0]["d"][14], 1) << "the nachos' level has its first star";
    for (const char* shot : {"cantina_nachos_panel.png", "cantina_nachos_english.png", "cantina_nachos_japanese.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

// The third world's restaurants, each reached from a record that holds that world.
INSTANTIATE_TEST_SUITE_P(
    ThirdWorld, RestaurantScriptTest,
    ::testing::Values(
        RestaurantScript{"SushiBar",
                         "sushi_bar_from_the_map.txt",
                         0,
                         {"sushi_bar_panel.png", "sushi_bar_level1_english.png", "sushi_bar_level1_japanese.png"},
                         2},
        RestaurantScript{"BentoHouse",
                         "bento_house_from_the_map.txt",
                         1,
                         {"bento_house_panel.png", "bento_house_level1_english.png", "bento_house_level1_japanese.png"},
                         2},
        RestaurantScript{
            "SashimiHouse",
            "sashimi_house_from_the_map.txt",
            2,
            {"sashimi_house_panel.png", "sashimi_house_level1_english.png", "sashimi_house_level1_japanese.png"},
            2}),
    [](const auto& info) { return std::string(info.param.name); });

// A food-festival level started by its command and played to its end: the end window's festival block shows the
// festival's bar, looked at in two languages, and its button leads to the festival's map; the record keeps the
// levels done in each festival restaurant.
struct FestivalScript {
    const char* name;
    const char* file;
    std::vector<const char*> lines;  // log lines the run must have written
    std::vector<int> levelsDone;     // per festival restaurant, at the end
    const char* shots[2];
};
void PrintTo(const FestivalScript& c, std::ostream* os) {
    *os << c.name;
}
class FestivalScriptTest : public BoostScriptTest, public testing::WithParamInterface<FestivalScript> {};

TEST_P(FestivalScriptTest, TheEndWindowsFestivalBlockLeadsBackToTheFestival) {
    const FestivalScript& c = GetParam();
    ASSERT_EQ(RunCopy(c.file), 0) << driver.Failure();
    for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(Dumped("player")["ff"]["l"].get<std::vector<int>>(), c.levelsDone);
    for (const char* shot : c.shots) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FestivalScriptTest,
    testing::Values(FestivalScript{"Win",
                                   "level_food_festival_win.txt",
                                   {"Debug start: food-festival level 4 (level 4 of festival restaurant 1)",
                                    "FoodFestivalRewardBar: the bar grew to 4 levels",
                                    "WinPanel: leaving to FoodFestival"},
                                   {4, 0, 0},
                                   {"food_festival_win.png", "food_festival_win_russian.png"}},
                    FestivalScript{"Loss",
                                   "level_food_festival_loss.txt",
                                   {"Debug start: food-festival level 3 (level 3 of festival restaurant 1)",
                                    "LosePanel: food-festival block shown", "LosePanel: leaving to FoodFestival"},
                                   {2, 0, 0},
                                   {"food_festival_loss.png", "food_festival_loss_japanese.png"}}),
    [](const testing::TestParamInfo<FestivalScript>& info) { return std::string(info.param.name); });

// The fourth world's restaurants, each from a record that holds the fourth world.
INSTANTIATE_TEST_SUITE_P(
    FourthWorld, RestaurantScriptTest,
    ::testing::Values(RestaurantScript{"Churrascaria",
                                       "churrascaria_from_the_map.txt",
                                       0,
                                       {"churrascaria_panel.png", "churrascaria_level1_english.png",
                                        "churrascaria_level1_japanese.png"},
                                       3},
                      RestaurantScript{"MoquecaHouse",
                                       "moqueca_house_from_the_map.txt",
                                       1,
                                       {"moqueca_house_panel.png", "moqueca_house_level1_english.png",
                                        "moqueca_house_level1_japanese.png"},
                                       3},
                      RestaurantScript{"AcarajeStand",
                                       "acaraje_stand_from_the_map.txt",
                                       2,
                                       {"acaraje_stand_panel.png", "acaraje_stand_level1_english.png",
                                        "acaraje_stand_level1_japanese.png"},
                                       3}),
    [](const auto& info) { return std::string(info.param.name); });

// The third world's last key, won on the sashimi house's last level, opens the fourth world: the selection's lesson
// travels there and the world's welcome leads to the churrascaria, whose unlock ceremony runs.
TEST_F(RestaurantScriptTest, TheThirdWorldsLastKeyOpensTheFourthWorldWhoseWelcomeLeadsToTheChurrascaria) {
    ASSERT_EQ(RunCopy("churrascaria_after_the_third_world.txt"), 0) << driver.Failure();
    EXPECT_FALSE(Logged("Debug start: level")) << "reached through taps, not a debug start";
    EXPECT_TRUE(Logged("CurrentWorldIndex: 3"));
    EXPECT_TRUE(Logged("NewRestaurantPanel: restaurant 0 unlocked"));
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World4");
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object());
    EXPECT_EQ(progress["w"].size(), 4u) << "the fourth world's record was added";
    EXPECT_EQ(progress["w"][2]["r"][2]["d"][23], 1) << "the sashimi house's last level has its first star";
    EXPECT_EQ(progress["w"][3]["r"][0]["d"][0], 0) << "the churrascaria's first level is open";
    for (const char* shot : {"world_selector_fourth_world.png", "fourth_world_churrascaria.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

// A world's last key, won on its last restaurant's last level, completes the restaurant through taps: its window
// opens the reward panel, the claim gives the completion's gems and, where a world follows, opens it.
struct CompletionScript {
    const char* name;
    const char* file;
    int world;
    int restaurant;                        // the world's last
    std::vector<const char*> lines;        // log lines the run must have written
    std::vector<const char*> absentLines;  // and must not have
    const char* scene;                     // the scene it ends in; nullptr: not asserted
    size_t worlds;                         // world records at the end; 0: not asserted
    int gems;                              // the player's gems at the end
    std::vector<const char*> shots;
    bool noErrors = false;  // no error line in the whole run
};
void PrintTo(const CompletionScript& c, std::ostream* os) {
    *os << c.name;
}
class CompletionScriptTest : public BoostScriptTest, public testing::WithParamInterface<CompletionScript> {};

TEST_P(CompletionScriptTest, TheWorldsLastKeyCompletesItsLastRestaurant) {
    const CompletionScript& c = GetParam();
    ASSERT_EQ(RunCopy(c.file), 0) << driver.Failure();
    EXPECT_FALSE(Logged("Debug start: level")) << "reached through taps, not a debug start";
    EXPECT_TRUE(Logged("BUGFULLRESTAURANT open reward panel"));
    for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    for (const char* line : c.absentLines) EXPECT_FALSE(Logged(line)) << line;
    if (c.scene) {
        EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), c.scene);
    }
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object());
    if (c.worlds != 0) {
        EXPECT_EQ(progress["w"].size(), c.worlds) << "world records";
    }
    EXPECT_EQ(progress["w"][c.world]["r"][c.restaurant]["d"][23], 1) << "the last level has its first star";
    EXPECT_EQ(Dumped("player")["i"]["g"], c.gems) << "the completion's gems";
    if (c.noErrors) {
        for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
    for (const char* shot : c.shots) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Worlds, CompletionScriptTest,
    ::testing::Values(
        // The claim opens the second world, the world selector travels there, and its welcome lesson (started by the
        // window's claim) points at its first restaurant, the cantina, which has its levels and opens with the world.
        CompletionScript{
            "AsiaFusion",
            "asia_fusion_completes_the_world.txt",
            0,
            3,
            {"CurrentWorldIndex: 1", "TutorialManager: travel lesson", "TutorialOpenWorld1 - Step 2"},
            {"WorldRestaurant: restaurant 0 is under construction"},
            "World2",
            2,
            10,
            {"asia_fusion_completed.png", "asia_fusion_after_claim.png", "asia_fusion_after_claim_french.png",
             "world_selector_second_world.png", "second_world_cantina.png"}},
        // The window gives its reward on top of the first world's, and the world selection opens from the map.
        CompletionScript{"TeaParty",
                         "tea_party_completes_the_world.txt",
                         1,
                         2,
                         {"RestaurantLevelsDetails: restaurant completed at button 25", "World selector shown:"},
                         {},
                         nullptr,
                         0,
                         20,
                         {"tea_party_completed.png", "tea_party_world_selector.png"}},
        // The claim opens the fourth world and the world selection's lesson travels there.
        CompletionScript{
            "SashimiHouse",
            "sashimi_house_completes_the_world.txt",
            2,
            2,
            {"CurrentWorldIndex: 3"},
            {},
            "World4",
            4,
            10,
            {"sashimi_house_completed.png", "world_selector_fourth_world.png", "fourth_world_welcome.png"}},
        // With no world after the fourth the claim adds none: the player stays on its map.
        CompletionScript{"AcarajeStand",
                         "acaraje_stand_completes_the_world.txt",
                         3,
                         2,
                         {},
                         {},
                         "World4",
                         4,
                         10,
                         {"acaraje_stand_completed.png"},
                         true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostScriptTest, AnEggUpgradedWithGemsOnTheMapIsDrawnAndPricedAtItsNewLevelInTheNextKitchen) {
    ASSERT_EQ(RunCopy("worldmap_upgrade_ingredient.txt"), 0) << driver.Failure();
    IngredientSO* egg = nullptr;
    if (GameController* root = GameController::Instance.Get()) {
        for (IngredientSO* ingredient : root->currentRestaurant->GetAllIngredients()) {
            if (ingredient->AssetName() == "DonutCafe.Egg") egg = ingredient;
        }
    }
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->GetUpgradableLevel(), 1);
    // The kitchen's egg button shows the level-1 picture, and an order of an egg pays its level-1 tip.
    const std::string picture = "Ingredient/Egg/L1";
    bool drawn = false;
    engine::Scene& kitchen = engine::SceneManager::ActiveScene();
    for (int i = 0; i < kitchen.RootCount(); ++i) {
        for (auto* sprite : kitchen.Root(i)->GetComponentsInChildren<engine::SpriteRenderer>(false))
            drawn = drawn || sprite->sprite == picture;
    }
    EXPECT_TRUE(drawn) << picture;
    EXPECT_EQ(CustomerPlate(PlateType::Egg, {egg}).PlatePrice(), egg->tipsAmount[1]);
    EXPECT_EQ(Dumped("player")["i"]["g"], 50 - 12);
}

TEST_F(BoostScriptTest, ANoBurnPackBoughtFromTheStoreTileAndSwitchedOnKeepsAnEggFromBurning) {
    ASSERT_EQ(RunCopy("worldmap_no_burn_pack.txt"), 0) << driver.Failure();
    EXPECT_TRUE(Logged("GameManager: boosts in use NO_BURN"));
    EXPECT_FALSE(Logged("GameManager: a product burnt"));
    // The pack of three, one spent by the level.
    EXPECT_EQ(Dumped("player")["i"]["p"][static_cast<int>(POWERUPS::NO_BURN)], 2);
}

TEST_F(BoostScriptTest, ABoostSwitchedOnInThePauseWindowIsInUseOnceTheWindowCloses) {
    ASSERT_EQ(RunCopy("level_pause_boost.txt"), 0) << driver.Failure();
    EXPECT_TRUE(Logged("GameManager: boosts in use INSTANT_COOK"));
    EXPECT_TRUE(GameController::Instance->blockInstantCook);
    EXPECT_TRUE(GameController::Instance->enableInstantCook);  // the second pause's press changed nothing
}

TEST_F(BoostScriptTest, OutOfTimeABoughtPackOfSecondsLeadsBackIntoTheContinue) {
    ASSERT_EQ(RunCopy("level_time_loss_buy_boost.txt"), 0) << driver.Failure();
    EXPECT_TRUE(Logged("BuyBoostPanel: bought TIME"));
    // Three bought, one used.
    EXPECT_EQ(Dumped("player")["i"]["p"][static_cast<int>(POWERUPS::TIME)], 2);
    EXPECT_EQ(Dumped("player")["i"]["g"], 100 - 30);
}

TEST_F(BoostScriptTest, TheRestaurantPanelMarksTheRecommendedUpgradeAndMovesOnOnceItIsBought) {
    ASSERT_EQ(RunCopy("worldmap_recommended_upgrade.txt"), 0) << driver.Failure();
    EXPECT_TRUE(Logged("RestaurantPanelController: recommended ingredient 0, tool 1"));
    EXPECT_TRUE(Logged("RestaurantPanelController: recommended ingredient 1, tool 1"));
    EXPECT_FALSE(GameController::Instance->NothingToUpgrade);
}

TEST_F(BoostScriptTest, TheLevelDetailsMarkedBoostIsSwitchedOnAndPlayedWith) {
    ASSERT_EQ(RunCopy("worldmap_recommended_boost.txt"), 0) << driver.Failure();
    EXPECT_TRUE(Logged("BoostUsageButton: MULTIPLY_COINS on"));
    EXPECT_TRUE(Logged("GameManager: boosts in use MULTIPLY_COINS"));
}

// The gem balance banner of the level's offers, each script copied beside the player's files for its screenshots.
class BalanceBannerScriptTest : public BoostScriptTest, public testing::WithParamInterface<LevelScript> {};

TEST_P(BalanceBannerScriptTest, TheOffersShowTheGemsHeldAndTheirShopButtonOpensTheGemShop) {
    const LevelScript& c = GetParam();
    ASSERT_EQ(RunCopy(c.file), 0) << driver.Failure();
    for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Offers, BalanceBannerScriptTest,
    testing::Values(LevelScript{"TimeOfferAndBuyBoostWindow",
                                "level_balance_banner_time.txt",
                                {"GemShopStandIn: shop opened for source 5",
                                 "GemShopStandIn: shop opened for source 11", "Level lost: DonutCafe.Level5.D1"}},
                    LevelScript{"SecondChance",
                                "level_balance_banner_second_chance.txt",
                                {"GemShopStandIn: shop opened for source 11", "SecondChancePanel: level goes on"}}),
    [](const testing::TestParamInfo<LevelScript>& info) { return std::string(info.param.name); });

// The world map played through taps: a level replayed from the grid for its second star; a plate level opened with
// keys after switching the language in the settings window opened from the map.
TEST_F(GameScriptTest, ReplaysTheFirstLevelFromTheMapsGridForItsSecondStar) {
    ASSERT_EQ(driver.RunFile(Script("worldmap_replay_for_second_star.txt")), 0) << driver.Failure();
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object()) << "no progress document dumped";
    EXPECT_EQ(progress["w"][0]["r"][0]["d"][0], 2);
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
}

// The start screen's Play and the level window's Play on the map say it in the player's language.
TEST_F(GameScriptTest, ThePlayButtonsOfTheStartScreenAndOfTheMapSpeakThePlayersLanguage) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"
                         "preference After1_1 1\n"
                         "stars 1 1 1 1\n"
                         "language Russian\n"
                         "seconds 1\n"),
              0)
        << driver.Failure();
    const std::string play = Localization::GetString("Russian", "Label.Play");
    ASSERT_NE(play, Localization::GetString("English", "Label.Play"));
    UiDriver ui(engine);
    EXPECT_EQ(ui.TextOf("Canvas/PlayButton/Label"), play);
    ASSERT_EQ(driver.Run("tap Canvas/PlayButton\n"
                         "until \"World map shown: World1\" 30\n"
                         "until \"RestaurantLevelsDetails: grid filled\" 30\n"),
              0)
        << driver.Failure();
    EXPECT_EQ(ui.TextOf("Canvas/WorldInterface/RestaurantPanel/Levels/Incomplete/PlayButton/Label"), play);
}

// A returning player's Play on a build older than the backend's minimum stops at the force-update panel, which reads
// in the player's language and follows a language picked while it shows.
TEST_F(GameScriptTest, TheForceUpdatePanelOfAnOutdatedBuildSpeaksThePlayersLanguage) {
    const std::filesystem::path titleData = DataDirectory::File("title_data.json");
    std::ofstream(titleData) << R"({"Settings": {"version": "9.0.0"}})";
    BackendService::Use(std::make_unique<LocalBackendService>(titleData));
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"
                         "stars 1 1 1 1\n"
                         "language Russian\n"
                         "seconds 1\n"
                         "tap Canvas/PlayButton\n"
                         "until \"CLOUDVERSION check: 9.0.0\" 15\n"
                         "seconds 1\n"),
              0)
        << driver.Failure();
    UiDriver ui(engine);
    ASSERT_TRUE(ui.IsShown(ui.Find("Canvas/ForceUpdatePanel")));
    for (const char* language : {"Russian", "Japanese"}) {
        if (std::string(language) != "Russian") {
            ASSERT_EQ(driver.Run(std::string("language ") + language + "\nframes 1\n"), 0) << driver.Failure();
        }
        for (const auto& [path, key] :
             {std::pair{"Canvas/ForceUpdatePanel/Title", "ForceUpdate.NewVersion"},
              std::pair{"Canvas/ForceUpdatePanel/UpdateButton/Label", "ForceUpdate.Update"}}) {
            EXPECT_EQ(ui.TextOf(path), Localization::GetString(language, key)) << language << " " << key;
        }
    }
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "InitScene") << "the panel holds the start screen";
}

// A plates event from the backend counts the dishes of a level the player opens from the map: the win window's event
// block shows what the level added beside a picture of a dish, in English and in Russian.
TEST_F(GameScriptTest, AWinDuringAPlatesEventShowsTheDishesItAddedBesideADish) {
    SerializableGameEvent plates;
    plates.t = static_cast<int>(GAME_EVENT::PLATE);
    plates.e = SerializableDateTime(DateTime(2026, 3, 8, 12, 0, 0, DateTimeKind::Utc));
    plates.p = std::vector<int>{10, 20, 30};
    const std::filesystem::path titleData = DataDirectory::File("title_data.json");
    std::ofstream(titleData) << nlohmann::json{{"Event", plates.ToJson()}}.dump();
    BackendService::Use(std::make_unique<LocalBackendService>(titleData));
    // Beside the player's files, where its screenshots go.
    const std::filesystem::path script = dataDirectory.Dir() / "plates_event_win.txt";
    std::ofstream(script) << "set-time 2026-03-01T12:00:00Z\n"
                             "until \"init_flow::ui_ready\" 15\n"
                             "preference After1_1 1\n"
                             "preference After7_1 1\n"
                             "stars 1 1 1 1\n"
                             "stars 1 1 2 1\n"
                             "stars 1 1 3 1\n"
                             "stars 1 1 4 1\n"
                             "stars 1 1 5 1\n"
                             "stars 1 1 6 1\n"
                             "stars 1 1 7 1\n"
                             "seconds 1\n"
                             "tap Canvas/PlayButton\n"
                             "until \"Evento asignado correctamente.\" 15\n"
                             "until \"RestaurantLevelsDetails: grid filled, button 8 selected\" 30\n"
                             "tap Canvas/WorldInterface/RestaurantPanel/Levels/Incomplete/PlayButton\n"
                             "until \"GameManager: level start DonutCafe.Level8.D1\" 30\n"
                             "autoplay on\n"
                             "until \"Level won: DonutCafe.Level8.D1\" 300\n"
                             "autoplay off\n"
                             "until \"WinPanel: claim button shown\" 30\n"
                             "seconds 2\n"
                             "screenshot shots/plates_event_win.png\n"
                             "language Russian\n"
                             "seconds 0.5\n"
                             "screenshot shots/plates_event_win_russian.png\n";
    ASSERT_EQ(driver.RunFile(script), 0) << driver.Failure();
    const GameEvent& event = GameController::Instance->PlayerData()->GameEvent();
    ASSERT_EQ(event.Type(), GAME_EVENT::PLATE);
    ASSERT_GT(event.Count(), 0) << "the level's dishes were counted";
    UiDriver ui(engine);
    const std::string block = "Canvas/GameInterface/WinPanel/GameEvent";
    ASSERT_TRUE(ui.IsShown(ui.Find(block + "/Picture")));
    EXPECT_EQ(ui.TextOf(block + "/Text"), "+" + std::to_string(event.Count()));
    const std::string& sprite = ui.Find(block + "/Picture")->GetComponent<engine::Image>()->sprite;
    EXPECT_GT(ColoursDrawn(sprite), kPictureColours) << sprite << " draws a bare shape";
    for (const char* shot : {"plates_event_win.png", "plates_event_win_russian.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dataDirectory.Dir() / "shots" / shot)) << shot;
    }
}

TEST_F(GameScriptTest, OpensThePlateLevelWithKeysAndSwitchesTheLanguageFromTheMap) {
    ASSERT_EQ(driver.RunFile(Script("worldmap_plate_level_and_settings.txt")), 0) << driver.Failure();
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object()) << "no progress document dumped";
    EXPECT_EQ(progress["w"][0]["r"][0]["d"][2], 0) << "the plate level is open";
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "Restaurant1");
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->PlayerData()->Settings().Language(), SystemLanguage::Japanese);
}

// The world map's lessons and plate-level rewards played through taps from a record at the right point: the lines
// each run writes, the device flags it leaves and the gems the player holds at its end.
struct MapLessonScript {
    const char* name;
    const char* file;
    std::vector<const char*> lines;
    std::vector<const char*> flags;  // device preferences set to 1
    int gems;
    int lessonStarts;  // how often the run's lesson began
    const char* lessonStart;
};

class MapLessonScriptTest : public BoostScriptTest, public testing::WithParamInterface<MapLessonScript> {};

TEST_P(MapLessonScriptTest, PlaysTheLessonByItsHoles) {
    const MapLessonScript& c = GetParam();
    ASSERT_EQ(RunCopy(c.file), 0) << driver.Failure();
    for (const char* line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    for (const char* flag : c.flags) EXPECT_EQ(Preferences::GetInt(flag, 0), 1) << flag;
    EXPECT_EQ(Dumped("player")["i"]["g"], c.gems);
    int starts = 0;
    for (const LogCapture::Line& line : log.Lines()) starts += line.text == c.lessonStart ? 1 : 0;
    EXPECT_EQ(starts, c.lessonStarts) << c.lessonStart;
}

INSTANTIATE_TEST_SUITE_P(
    MapLessons, MapLessonScriptTest,
    testing::Values(
        MapLessonScript{"FirstPlateLevel",
                        "map_first_plate_level_lesson.txt",
                        {"Termina step del tutorial", "TutorialRestaurant: step 0 DonutCafe.Level3.Tutorial.Welcome"},
                        {"After2_1", "PlateLevelGlobalReward_0_0_2"},
                        5,
                        1,
                        "TutorialAfter5_1 - Step 0"},
        // The reward is recorded with its grant: a kill before the claim neither loses it nor grants it again.
        MapLessonScript{"FirstPlateLevelKilledBeforeTheClaim",
                        "map_first_plate_level_lesson_killed.txt",
                        {"TutorialManager: granted Tutorial.After5Reward"},
                        {"After2_1"},
                        5,
                        1,
                        "TutorialAfter5_1 - Step 0"},
        MapLessonScript{"ToolsUpgradedWithGems",
                        "map_tools_lesson.txt",
                        {"Termina step del tutorial"},
                        {"After3_1"},
                        445,  // two upgrades paid in gems, with no coins
                        1,
                        "TutorialAfter3_1 - Step 0"},
        MapLessonScript{"NoBurnClaimedAndSwitchedOn",
                        "map_no_burn_lesson.txt",
                        {"GameManager: boosts in use NO_BURN"},
                        {"GivenNoBurn", "After11_1"},
                        0,
                        1,
                        "TutorialAfter11_1 - Step 0"},
        MapLessonScript{"CoinsMultiplierInTheBurgerJoint",
                        "map_coins_multiplier_lesson.txt",
                        {"TutorialAfter19_1 - Step 7"},
                        {"GivenX2", "After19_1"},
                        0,
                        1,
                        "TutorialAfter19_1 - Step 0"},
        MapLessonScript{"FreezeFromItsHintOnTheMap",
                        "map_freeze_lesson.txt",
                        {"Termina step del tutorial", "BoostPurchaseButton: claimed FREEZE"},
                        {"After22_1"},
                        0,
                        1,
                        "TutorialAfter22_1 - Step 0"},
        MapLessonScript{"ToolsHintAfterALossInTheBurgerJoint",
                        "map_tools_hint_after_a_loss.txt",
                        {"Restaurant panel: tools shown", "Termina step del tutorial"},
                        {},
                        0,
                        1,
                        "TutorialAfter_2_06_1 - Step 0"},
        MapLessonScript{"KeysOfTheSeventhLevel",
                        "map_keys_lesson.txt",
                        {"Termina step del tutorial"},
                        {"After7_1"},
                        0,
                        1,
                        "TutorialAfter7_1 - Step 2"},
        MapLessonScript{"PlateLevelReward",
                        "map_plate_level_reward.txt",
                        {"TutorialManager: granted Tutorial.PlateLevelReward"},
                        {"PlateLevelGlobalReward_0_0_12", "PlateLevelGlobalReward_0_0_2"},
                        5,
                        1,
                        "TutorialManager: plate level reward for PlateLevelGlobalReward_0_0_12"},
        // Once the sixth level's coins have flown, the daily reward's lesson ends in the store's review request.
        MapLessonScript{"ReviewRequestAfterTheSixthLevel",
                        "map_review_request.txt",
                        {"WorldInterface: 1 reward flights before the lesson",
                         "In-app review: flow launched with desktop-1 (the desktop shows no rating card)",
                         "TutorialRateMe - Step 1"},
                        {"After6_1", "ReviewRequested", "After13_1"},
                        0,
                        1,
                        "TutorialRateMe - Step 0"}),
    [](const testing::TestParamInfo<MapLessonScript>& info) { return std::string(info.param.name); });

class VideoScriptTest : public GameScriptTest {
protected:
    VideoScriptTest() : GameScriptTest(true) {}
};

// The game counts every player a subscriber, whom no video is offered; this player is none.
class NoSubscriber : public PluginUtils::AdsManager::Host {
public:
    explicit NoSubscriber(PluginUtils::AdsManager::Host* game) : game(game) {}
    std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override { return game->PlacementIds(); }
    bool FirstRestaurantLevelPassed(int index) override { return game->FirstRestaurantLevelPassed(index); }
    bool HasNoAdsInterstitial() override { return game->HasNoAdsInterstitial(); }
    bool IsSubscriber() override { return false; }

    PluginUtils::AdsManager::Host* Game() const { return game; }

private:
    PluginUtils::AdsManager::Host* game;
};

TEST_F(VideoScriptTest, ASecondTimeLossIsContinuedWithAWatchedVideo) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    NoSubscriber host(ads->GetHost());
    ads->SetHost(&host);
    const int run = driver.RunFile(Script("level_time_loss_video.txt"));
    ads->SetHost(host.Game());
    ASSERT_EQ(run, 0) << driver.Failure();
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    EXPECT_EQ(GameManager::Instance->tenSeconds, 1);
    EXPECT_EQ(GameManager::Instance->thirtySeconds, 1);
}

// A won level's coins doubled by a watched video, claimed, flown to the bar and on the world map.
TEST_F(VideoScriptTest, AWinsCoinsAreDoubledByAVideoAndFlyToTheBar) {
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    NoSubscriber host(ads->GetHost());
    ads->SetHost(&host);
    const int run = driver.RunFile(Script("level_win_double_coins.txt"));
    ads->SetHost(host.Game());
    ASSERT_EQ(run, 0) << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    const nlohmann::json progress = Dumped("progress");
    ASSERT_TRUE(progress.is_object());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WinPanel: granted " + progress["w"][0]["c"].dump() + " coins"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WinPanel: coins doubled"));
    EXPECT_GE(progress["w"][0]["c"].get<int>(), 2 * 24) << "twice the level's coin goal at least";
}

// The world map's gift windows and the world selection, reached through taps as a player goes.
TEST_F(GameScriptTest, TheCoinChestsDesktopVideoGrantsItsCoins) {
    // The gifts open with the second restaurant's second level, which the shipped content does not have yet: for
    // this run the second restaurant borrows the first one's opening levels.
    RestaurantSO* first = ContentDatabase::Main().Get<RestaurantSO>("DonutCafe");
    RestaurantSO* second = ContentDatabase::Main().Get<RestaurantSO>("BurgerJoint");
    ASSERT_TRUE(first && second && first->restaurantLevels.size() >= 2);
    struct Restore {
        RestaurantSO* restaurant;
        std::vector<LevelSO*> levels;
        ~Restore() { restaurant->restaurantLevels = levels; }
    } restore{second, second->restaurantLevels};
    second->restaurantLevels = {first->restaurantLevels[0], first->restaurantLevels[1]};
    ASSERT_EQ(driver.RunFile(Script("map_coin_chest_video.txt")), 0) << driver.Failure();
    const int coins = Dumped("progress")["w"][0]["c"].get<int>();
    EXPECT_GE(coins, 110);
    EXPECT_LE(coins, 199);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Gift granted: " + std::to_string(coins) + " coins"));
}

TEST_F(GameScriptTest, AfterFourDaysAwayARelaunchMeetsTheWelcomeBackGift) {
    ASSERT_EQ(driver.RunFile(Script("welcome_back_relaunch.txt")), 0) << driver.Failure();
    // The envelope's bundle reached the first world, and the player was seen away four whole days.
    EXPECT_EQ(Dumped("progress")["w"][0]["c"].get<int>(), 200);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "WelcomeBackPanel: state 3 after 4 days away"));
}

// The content ships one playable world; this player's record holds the second as well, for as long as it lives.
class SecondWorldAvailable {
public:
    SecondWorldAvailable() : second(ContentDatabase::Main().Get<WorldSettingsSO>("World1")) {
        if (!second) return;
        was = second->available;
        second->available = true;
    }
    ~SecondWorldAvailable() {
        if (second) second->available = was;
    }
    // After the launch: the record holds the second world.
    static void Unlock() { GameController::Instance->PlayerData()->Progress().CheckUnlockWorld(1); }
    bool Present() const { return second != nullptr; }

private:
    WorldSettingsSO* second;
    bool was = false;
};

TEST_F(GameScriptTest, TheWorldSelectionTravelsToAWorldOfTheRecordAndBack) {
    SecondWorldAvailable worlds;
    ASSERT_TRUE(worlds.Present());
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    ASSERT_NE(GameController::Instance->PlayerData(), nullptr);
    SecondWorldAvailable::Unlock();
    ASSERT_EQ(driver.RunFile(Script("world_selector_travel.txt")), 0) << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    EXPECT_EQ(Dumped("progress")["w"].size(), 2u);
}

class WorldSelectorLessonTest : public BoostScriptTest {};

TEST_F(WorldSelectorLessonTest, TheLessonPointsAtTheNewWorldsCardAndItsHoleTravelsToTheWelcomeOfTheNewWorld) {
    SecondWorldAvailable worlds;
    ASSERT_TRUE(worlds.Present());
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    ASSERT_NE(GameController::Instance->PlayerData(), nullptr);
    SecondWorldAvailable::Unlock();
    ASSERT_EQ(RunCopy("world_selector_lesson.txt"), 0) << driver.Failure();
    // The arrow pressed while the lesson held the carousel changed nothing.
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World2");
    EXPECT_EQ(Preferences::GetInt("TutorialWorldSelector0", 0), 1) << "recorded for the departure from the first world";
    EXPECT_EQ(Preferences::GetInt("OpenWorld1", 0), 1) << "the welcome lesson of the new world";
    EXPECT_EQ(Dumped("progress")["w"].size(), 2u);
}

}  // namespace
