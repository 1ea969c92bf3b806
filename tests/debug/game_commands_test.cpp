// The game's script commands in a whole run of the game, as `cookgame --script` runs it: the launch, Play, the first
// level won by the kitchen's bot and claimed, and the record it leaves; and the debug start straight into a level.
#include "debug/game_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/asset_bundle_manager.h"
#include "core/game_controller.h"
#include "core/init_scene.h"
#include "data/content/content_database.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "debug/autoplay_command.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/data_directory.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/engine.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "shop/ads/ads_manager.h"
#include "support/fake_cloud_storage.h"
#include "support/fake_services.h"
#include "support/game_content_fixture.h"
#include "support/startup_fixture.h"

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
                    LevelScript{"MomentumOffer", "level_momentum_offer.txt", {"ProcessValidPurchase"}}),
    [](const testing::TestParamInfo<LevelScript>& info) { return std::string(info.param.name); });

TEST_F(GameScriptTest, PausingAndLeavingRecordsTheAttemptOnTheWorldMap) {
    ASSERT_EQ(driver.RunFile(Script("level_pause_leave.txt")), 0) << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    EXPECT_EQ(Dumped("progress")["w"][0]["r"][0]["a"][1], 1);  // the attempt at the second level stays counted
}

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

TEST_F(GameScriptTest, TheWorldSelectionTravelsToAWorldOfTheRecordAndBack) {
    // The content ships one playable world; this player's record holds the second as well.
    WorldSettingsSO* second = ContentDatabase::Main().Get<WorldSettingsSO>("World1");
    ASSERT_NE(second, nullptr);
    struct Restore {
        WorldSettingsSO* world;
        bool was;
        ~Restore() { world->available = was; }
    } restore{second, second->available};
    second->available = true;
    ASSERT_EQ(driver.Run("until \"init_flow::ui_ready\" 15\n"), 0) << driver.Failure();
    ASSERT_NE(GameController::Instance->PlayerData(), nullptr);
    GameController::Instance->PlayerData()->Progress().CheckUnlockWorld(1);
    ASSERT_EQ(driver.RunFile(Script("world_selector_travel.txt")), 0) << driver.Failure();
    EXPECT_EQ(engine::SceneManager::ActiveScene().Name(), "World1");
    EXPECT_EQ(Dumped("progress")["w"].size(), 2u);
}

}  // namespace
