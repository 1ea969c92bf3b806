// The bot playing the donut café's kitchen scene only by presses: it wins every level's first difficulty (lessons,
// timed levels and restrictions included) and the hardest one of the last level, loses a no-burn level by letting
// an egg burn, plays a whole level the same way every time (a golden record of
// its presses among the kitchen's events), and the "autoplay" script command switches the demo bot. In the cantina
// it serves nachos, whose plates it cannot fill by choice, from the plate of each ordered variant.
//
// Golden records live in tests/debug/golden/; COOKGAME_UPDATE_GOLDEN=1 writes them anew.
#include "debug/kitchen_bot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/game_controller.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/lose_reason.h"
#include "data/player/new_player_data.h"
#include "debug/autoplay_command.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/plates/nachos_plate.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/zones/nachos_zone.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/driver/script_driver.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "support/game_content_fixture.h"
#include "support/kitchen_event_log.h"
#include "support/test_kitchen.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/second_chance_panel.h"

namespace {

std::filesystem::path GoldenFolder() {
    return std::filesystem::path(COOKGAME_TEST_GOLDEN_DIR).parent_path() / "debug" / "golden";
}

// The log against its golden record (or the record written anew); empty when they agree, else the first
// difference.
std::string CompareGolden(const std::string& text, const std::string& name) {
    std::filesystem::path path = GoldenFolder() / (name + ".txt");
    const char* update = std::getenv("COOKGAME_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return "no golden record " + path.string() + " (COOKGAME_UPDATE_GOLDEN=1 writes it)";
    std::stringstream expected;
    expected << in.rdbuf();
    std::istringstream want(expected.str());
    std::istringstream got(text);
    std::string a;
    std::string b;
    for (int line = 1;; ++line) {
        bool moreA = static_cast<bool>(std::getline(want, a));
        bool moreB = static_cast<bool>(std::getline(got, b));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || a != b) {
            return path.string() + " differs at line " + std::to_string(line) +
                   ":\n  expected: " + (moreA ? a : "(end)") + "\n  actual:   " + (moreB ? b : "(end)");
        }
    }
}

// The first restaurant's own scene playing one level, with the bot in it and its presses among the events.
class KitchenBotTest : public GameContentTest {
protected:
    void SetUp() override {
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        EngineTest::TearDown();
    }

    // Returns in the frame the scene came to life; false (the test has failed) when it could not.
    bool Play(const std::string& variant, int levelIndex, KitchenBot::Mode mode = KitchenBot::Mode::Serve,
              const std::function<void(LevelDifficultySO&)>& edit = nullptr) {
        LoadGameFolder();
        if (HasFatalFailure()) return false;
        StartPlayer();
        EnterRestaurant(kitchen.world, kitchen.restaurant, levelIndex);
        auto* level = db.Get<LevelDifficultySO>(variant);
        EXPECT_NE(level, nullptr) << variant;
        if (level && edit) edit(*level);
        if (!level || !test_kitchen::PrepareLevel(*controller, db, level) || !KitchenScene::RegisterKitchenScenes()) {
            ADD_FAILURE() << "level " << variant << " not prepared";
            return false;
        }
        engine::SceneManager::LoadScene(kitchen.scene);
        Frames(1);
        if (!GameManager::Instance.Get() || !GameInterface::Instance.Get()) {
            ADD_FAILURE() << "no level in the scene";
            return false;
        }
        bot = engine::Node::Create("KitchenBot")->AddComponent<KitchenBot>();
        bot->mode = mode;
        subscriptions += KitchenBot::OnPress.Add(
            [this](const std::string& path) { events.Mark("press " + (path.empty() ? "screen" : path)); });
        return true;
    }
    GameManager& Manager() const { return *GameManager::Instance.Get(); }
    GameInterface& Interface() const { return *GameInterface::Instance.Get(); }
    bool OfferShown() const {
        return Interface().extraChancePanel->GetNode()->ActiveSelf() ||
               Interface().secondChancePanel->GetNode()->ActiveSelf();
    }
    // Runs until the level has ended or offers a continue, at most `seconds` of real time.
    bool PlayToTheEnd(double seconds = 300) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Manager().LevelEnded() || OfferShown()) return true;
            Frames(1);
        }
        return false;
    }

    struct Kitchen {
        int world = 0;
        int restaurant = 0;
        const char* scene = "Restaurant1";
    };
    Kitchen kitchen;  // where Play opens the level
    std::filesystem::path previousContentRoot;
    KitchenEventLog events;
    KitchenBot* bot = nullptr;
    engine::SubscriptionSet subscriptions;
};

// The first difficulty of every level of the first restaurant (lessons, timed levels, likes, dishes, combos and the
// three restrictions among them), and the hardest variant of its last level.
struct LevelCase {
    const char* variant;
    int levelIndex;
};

class KitchenBotWinsTest : public KitchenBotTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(KitchenBotWinsTest, WinsByPressesAlone) {
    ASSERT_TRUE(Play(GetParam().variant, GetParam().levelIndex));
    ASSERT_TRUE(PlayToTheEnd()) << events.Text();
    EXPECT_TRUE(Manager().LevelEnded());
    EXPECT_EQ(events.Count("GameManager.OnGameWin"), 1) << events.Text();
    EXPECT_EQ(controller->loseReason, LoseReason::None);
    EXPECT_EQ(events.Count("Cooker.OnBurnCooker"), 0);
    EXPECT_EQ(events.Count("Plate.OnPlateToGarbage"), 0);
    // Every customer of a customer level is served; a timed level sends the last ones away when the time is up.
    if (Manager().CurrentLevel()->time == 0) {
        EXPECT_EQ(events.Count("Customer.OnCustomerServed"), Manager().CurrentLevel()->numberCustomers);
    }
    EXPECT_GT(bot->Presses(), 0);
}

INSTANTIATE_TEST_SUITE_P(DonutCafe, KitchenBotWinsTest,
                         ::testing::Values(LevelCase{"DonutCafe.Level1.D1", 0}, LevelCase{"DonutCafe.Level2.D1", 1},
                                           LevelCase{"DonutCafe.Level3.D1", 2}, LevelCase{"DonutCafe.Level4.D1", 3},
                                           LevelCase{"DonutCafe.Level5.D1", 4}, LevelCase{"DonutCafe.Level6.D1", 5},
                                           LevelCase{"DonutCafe.Level7.D1", 6}, LevelCase{"DonutCafe.Level8.D1", 7},
                                           LevelCase{"DonutCafe.Level9.D1", 8}, LevelCase{"DonutCafe.Level10.D1", 9},
                                           LevelCase{"DonutCafe.Level11.D1", 10}, LevelCase{"DonutCafe.Level12.D1", 11},
                                           LevelCase{"DonutCafe.Level12.D3", 11}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             std::string name = info.param.variant + std::string("DonutCafe.").size();
                             std::erase(name, '.');
                             return name;
                         });

TEST_F(KitchenBotTest, LetsAnEggBurnAndLosesTheNoBurnLevel) {
    ASSERT_TRUE(Play("DonutCafe.Level6.D1", 5, KitchenBot::Mode::LetBurn));
    // A player past the first restriction loss: no lesson holds the decline back.
    controller->PlayerData()->SetFirstLoseSecondChance(true);
    ASSERT_TRUE(PlayToTheEnd(120)) << events.Text();
    // The first burn's lesson had the bot throw the egg away, then the loss was explained.
    EXPECT_GE(events.Count("Cooker.OnBurnCooker"), 1);
    EXPECT_EQ(events.Count("Cooker.OnGarbageCooker"), 1);
    EXPECT_EQ(controller->loseReason, LoseReason::NoBurn);
    ASSERT_TRUE(Interface().secondChancePanel->GetNode()->ActiveSelf()) << "the continue offer waits for the player";
    int64_t presses = bot->Presses();
    Frames(60);
    EXPECT_EQ(bot->Presses(), presses) << "windows are the player's";
    Interface().secondChancePanel->ClosePanel();
    for (int i = 0; i < 120 && !Manager().LevelEnded(); ++i) Frames(1);
    EXPECT_TRUE(Manager().LevelEnded());
    EXPECT_EQ(events.Count("GameManager.OnGameLose"), 1);
    EXPECT_EQ(events.Count("GameManager.OnGameWin"), 0);
}

// Both plates hold an egg with bread, which nobody orders before level 5: the bot throws them away to serve, unless
// the level forbids throwing away.
class KitchenBotStuckPlatesTest : public KitchenBotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KitchenBotStuckPlatesTest, ThrowsAwayPlatesNobodyWantsWhereTheLevelAllowsIt) {
    bool forbidden = GetParam();
    ASSERT_TRUE(Play("DonutCafe.Level4.D1", 3, KitchenBot::Mode::Serve,
                     [forbidden](LevelDifficultySO& level) { level.noGarbage = forbidden; }));
    auto* egg = db.Get<IngredientSO>("DonutCafe.Egg");
    auto* bread = db.Get<IngredientSO>("DonutCafe.Bread");
    auto plates = Manager().zones[0]->ShownPlates();
    ASSERT_EQ(plates.size(), 2u);
    for (Plate* plate : plates) ASSERT_TRUE(plate->AddIngredient(egg) && plate->AddIngredient(bread));
    ASSERT_TRUE(PlayToTheEnd()) << events.Text();
    if (forbidden) {
        EXPECT_EQ(events.Count("Plate.OnPlateToGarbage"), 0);
        EXPECT_NE(controller->loseReason, LoseReason::Garbage);
    } else {
        EXPECT_EQ(events.Count("Plate.OnPlateToGarbage"), 2);
        EXPECT_EQ(events.Count("GameManager.OnGameWin"), 1) << events.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(DonutCafe, KitchenBotStuckPlatesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "NoGarbageLevel" : "GarbageAllowed";
                         });

// Every press on a nachos plate serves a portion: the bot never presses an empty plate or one whose variant nobody
// waits for, and the rotation still brings it every variant to serve. Customers come at once and walk fast, so
// that orders wait before the first batch has landed.
TEST_F(KitchenBotTest, ServesEachNachosVariantFromItsOwnPlate) {
    kitchen = {1, 0, "Restaurant5"};
    ASSERT_TRUE(Play("Cantina.Level22.D1", 21, KitchenBot::Mode::Serve, [](LevelDifficultySO& level) {
        level.levelStartTime = 0;
        level.customerMovementSpeed = 10;
    }));
    NachosZone* zone = nullptr;
    for (Zone* candidate : Manager().zones) {
        if (auto* nachos = dynamic_cast<NachosZone*>(candidate)) zone = nachos;
    }
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->ShownPlates().size(), 3u);
    std::map<std::string, int> presses;
    std::map<std::string, int> sold;
    subscriptions += KitchenBot::OnPress.Add([&presses](const std::string& path) { ++presses[path]; });
    subscriptions += GameManager::OnPlateSell.Add([&sold](Plate* plate) {
        if (dynamic_cast<NachosPlate*>(plate)) ++sold[plate->GetNode()->Path()];
    });
    ASSERT_TRUE(PlayToTheEnd()) << events.Text();
    EXPECT_EQ(events.Count("GameManager.OnGameWin"), 1) << events.Text();
    for (Plate* plate : zone->ShownPlates()) {
        const std::string path = plate->GetNode()->Path();
        EXPECT_GT(sold[path], 0) << path;
        EXPECT_EQ(presses[path], sold[path]) << path;
    }
}

TEST_F(KitchenBotTest, PlaysAWholeLevelFrameForFrameAsRecorded) {
    ASSERT_TRUE(Play("DonutCafe.Level4.D1", 3));
    ASSERT_TRUE(PlayToTheEnd());
    ASSERT_TRUE(Manager().LevelEnded());
    EXPECT_EQ(CompareGolden(events.Text(), "level4_d1"), "");
}

TEST_F(KitchenBotTest, AutoplayCommandSwitchesTheDemoBot) {
    RegisterAutoplayCommand();
    engine::ScriptDriver driver{engine};
    EXPECT_EQ(driver.Run("autoplay on\nframes 2\n"), 0) << driver.Failure();
    KitchenBot* demo = AutoplayBot();
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->Enabled());
    EXPECT_TRUE(demo->GetNode()->GetScene()->Persistent()) << "it plays on through scene changes";
    EXPECT_EQ(driver.Run("autoplay off\n"), 0) << driver.Failure();
    EXPECT_FALSE(demo->Enabled());
    EXPECT_EQ(driver.Run("autoplay on\n"), 0);
    EXPECT_EQ(AutoplayBot(), demo) << "one demo bot";
    EXPECT_EQ(driver.Run("autoplay maybe\n"), 1);
}

}  // namespace
