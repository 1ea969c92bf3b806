// The start scene's persistent objects: the root makes its services in order when it wakes, every manager of the
// tree is the live instance after the first frame, a second tree (a restart reloading the start scene) removes
// itself whole, and the scene list follows the content.
#include "core/persistent_root.h"

#include <gtest/gtest.h>

#include "core/asset_bundle_manager.h"
#include "core/audio_manager.h"
#include "core/core_host.h"
#include "core/global_date_time.h"
#include "core/localization.h"
#include "core/pop_up_manager.h"
#include "core/scene_loader.h"
#include "data/content/customers_so.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/food_festival_level_set.h"
#include "data/player/food_truck_level_set.h"
#include "data/player/new_player_data.h"
#include "data/save/data_manager.h"
#include "data/util/session_query.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/scene/kitchen_templates.h"
#include "online/analytics/firebase_manager.h"
#include "online/attribution/tenjin_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/time.h"
#include "shop/ads/ads_manager.h"
#include "shop/purchases/iap_manager.h"
#include "support/root_fixture.h"
#include "ui/level/game_interface_template.h"

namespace {

// A tour's level set that only records its remote source.
class TourLevels : public FoodTruckLevelSet {
public:
    int LevelCount() const override { return 0; }
    bool IsCheckpointLevel(int) const override { return false; }
    bool HasReward(int) const override { return false; }
    STATE ConfiguredRemotely() const override { return configured; }
    void SetConfiguredRemotely(STATE state) override { configured = state; }
    // Drops the configuration itself and keeps only where it came from.
    void ApplyRemoteConfig(const PlayFabFoodTruck&, STATE source) override { configured = source; }

    // Starts as PLAYFAB so that finding NONE later proves the root has reset it.
    STATE configured = STATE::PLAYFAB;
};

// A festival with no levels, groups or rewards, there only to fill the root's pointer. Its remote
// source is fixed and ignores changes, so the tests can't use it to check a reset.
class FestivalLevels : public FoodFestivalLevelSet {
public:
    int GroupCount() const override { return 0; }
    int GroupLevelCount(int) const override { return 0; }
    int RewardCount() const override { return 0; }
    int GetNumberOfLevels() const override { return 0; }
    int GetLevelIndex(const LevelDifficultySO*) const override { return 0; }
    STATE ConfiguredRemotely() const override { return STATE::PLAYFAB; }
    void RemoteConfig(const PlayFabFoodFestival&, STATE) override {}
};

class PersistentRootTest : public RootTest {};

TEST_F(PersistentRootTest, TheRootMakesItsServicesInOrderAndClearsTheToursRemoteSource) {
    TourLevels truck;
    TourLevels seasonal;
    FestivalLevels festival;
    // Set to another value first, so the 30 read below must come from the root.
    engine::Time::SetTargetFrameRate(60);
    // The callback gets the controller to prepare. Both tours have to be in place by the time the
    // root clears their remote source.
    GameController& root = StartRoot([&](GameController& c) {
        c.foodTruck = &truck;
        c.seasonalEvent = &seasonal;
        c.foodFestival = &festival;
    });

    std::vector<std::string> steps;
    for (const LogCapture::Line& line : log.Lines()) {
        // Keeps the lines that begin with the prefix, which is 16 characters long:
        // "GameController: network time" becomes "network time".
        if (line.text.rfind("GameController: ", 0) == 0) steps.push_back(line.text.substr(16));
    }
    // Compares the whole list, so a step added, dropped or moved in the root's start has to be
    // changed here too.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"purchase manager", "network time", "save manager", "notification manager",
                                        "linked 4 worlds", "frame rate 30", "localization"}));
    ASSERT_NE(root.iapManager, nullptr);
    ASSERT_NE(root.gdt, nullptr);
    ASSERT_NE(root.dataManager, nullptr);
    // The same pointer, not a copy: the root passes on the record that the data manager holds.
    EXPECT_EQ(root.PlayerData(), root.dataManager->PlayerData());
    // Saving is still closed at this point; having a save manager does not yet mean that it may
    // write.
    EXPECT_FALSE(root.dataManager->SaveAllowed());
    EXPECT_NE(root.notificationManager, nullptr);
    EXPECT_EQ(truck.configured, FoodTruckLevelSet::STATE::NONE);
    EXPECT_EQ(seasonal.configured, FoodTruckLevelSet::STATE::NONE);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    EXPECT_TRUE(Localization::IsInitialized());
    EXPECT_EQ(Localization::DefaultLanguage(), "English");
    EXPECT_EQ(root.FluxIndex(), 0);

    // Every manager of the tree is the live one and survives scene changes with the root.
    EXPECT_EQ(AudioManager::Instance.Get(), root.GetNode()->GetComponentInChildren<AudioManager>());
    EXPECT_NE(PopUpManager::Instance(), nullptr);
    EXPECT_NE(SceneLoader::instance.Get(), nullptr);
    EXPECT_NE(AssetBundleManager::Instance.Get(), nullptr);
    EXPECT_NE(FirebaseManager::Instance(), nullptr);
    EXPECT_NE(FacebookManager::Instance(), nullptr);
    EXPECT_NE(TenjinManager::Instance(), nullptr);
    EXPECT_NE(PluginUtils::AdsManager::Instance(), nullptr);
    // Loading a scene replaces the active one, while nodes in the persistent scene stay.
    EXPECT_EQ(root.GetNode()->GetScene(), &engine::SceneManager::PersistentScene());
}

TEST_F(PersistentRootTest, ASecondTreeRemovesItselfWholeAndTheFirstKeepsItsRecordAndPlayState) {
    GameController& first = StartRoot();
    // The builder runs when the scene is loaded and makes a complete new tree, as a restart would.
    // It captures the fixture to reach db, so it must not be called after the test has ended.
    engine::SceneManager::Register("InitScene", [this] {
        std::vector<std::unique_ptr<engine::Node>> roots;
        roots.push_back(BuildPersistentRoot(db));
        return roots;
    });
    NewPlayerData* record = first.PlayerData();
    // Three values away from their defaults, so a root that was reset or replaced would show in
    // the checks below.
    first.SetIsFarmLevel(true);
    first.JustWonGame = true;
    first.consecutiveLostCount = 2;
    AudioManager* audio = AudioManager::Instance.Get();
    SceneLoader* loader = SceneLoader::instance.Get();

    engine::SceneManager::LoadScene("InitScene");
    // Gives the copy time to wake, find the live root and be removed before the scene is counted.
    Frames(2);
    EXPECT_EQ(GameController::Instance.Get(), &first);
    EXPECT_EQ(first.PlayerData(), record);
    EXPECT_TRUE(first.IsFarmLevel());
    EXPECT_TRUE(first.JustWonGame);
    EXPECT_EQ(first.consecutiveLostCount, 2);
    EXPECT_EQ(AudioManager::Instance.Get(), audio);
    EXPECT_EQ(SceneLoader::instance.Get(), loader);
    // InitScene is now the active scene and the first root lives in the persistent one, so
    // anything counted here would belong to the copy.
    EXPECT_EQ(engine::SceneManager::ActiveScene().RootCount(), 0) << "the copy took its whole tree with it";
    EXPECT_EQ(log.Count("GameController: purchase manager"), 1) << "the copy made no services";
    // The live root still answers for the core and the data layer.
    EXPECT_EQ(CoreHost::Settings(), first.gameSettings);
    // Compared with a filled optional, so "no answer" fails as well as a wrong one.
    EXPECT_EQ(SessionQuery::IsFirstSession(), std::optional<bool>(true));
}

TEST_F(PersistentRootTest, TheTreeTakesTheEventSetsAndTheFirstKitchenPlaysFromItsTemplates) {
    GameController& root = StartRoot();
    // StartRoot gets no callback here, so these sets are the ones the tree itself took from the
    // content.
    EXPECT_EQ(root.foodTruck, db.Get<FoodTruckLevels>("FoodTruckLevels"));
    EXPECT_EQ(root.seasonalEvent, db.Get<FoodTruckLevels>("SeasonalEvent"));
    EXPECT_EQ(root.foodFestival, db.Get<FoodFestivalSO>("FoodFestival"));
    EXPECT_EQ(root.foodTruck->ConfiguredRemotely(), FoodTruckLevelSet::STATE::NONE);
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("InitScene"), 0);

    // The very first level loads its kitchen by the restaurant's scene name and starts with what was registered.
    ASSERT_TRUE(root.PrepareForLoadFirstLevel());
    ASSERT_TRUE(engine::SceneManager::IsRegistered(root.currentRestaurant->sceneName));
    EXPECT_TRUE(engine::Resources::HasTemplate(kCustomerCheckTemplate));
    // A customer's own entry serves as the template key. Only the first is looked up, as a sample.
    EXPECT_TRUE(engine::Resources::HasTemplate(root.customers->customers.front()));
    engine::SceneManager::LoadScene(root.currentRestaurant->sceneName);
    Frames(3);
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    // Goes over the whole log, so an error logged while the root was starting fails the test too,
    // not only one from the kitchen.
    for (const LogCapture::Line& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PersistentRootTest, TheBuildListHasTheStartSceneTheMapsTheEventsAndEveryKitchen) {
    LoadGameFolder();
    std::vector<std::string> scenes = GameSceneNames(db);
    // The nine fixed scenes take indexes 0 to 8, which puts Restaurant1 at 9.
    std::vector<std::string> expected = {"InitScene", "WorldSelector", "World1",       "World2",  "World3",
                                         "World4",    "FoodTruck",     "FoodFestival", "Seasonal"};
    for (int r = 1; r <= 13; ++r) expected.push_back("Restaurant" + std::to_string(r));
    // A loop of its own because all plain kitchens come before the event ones: Restaurant13 is at
    // 21 and Restaurant1Event follows at 22.
    for (int r = 1; r <= 13; ++r) expected.push_back("Restaurant" + std::to_string(r) + "Event");
    EXPECT_EQ(scenes, expected);
    SetGameBuildList(db);
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("InitScene"), 0);
    EXPECT_EQ(engine::SceneManager::BuildIndexOf("Restaurant1"), 9);
    // The list holds full asset paths, while BuildIndexOf is asked with the bare scene name.
    EXPECT_EQ(engine::SceneManager::BuildList().front(), "Assets/Scenes/InitScene.unity");
}

// A dish's order icon draws the upgrade pictures of its own world's art, and a world without art the first world's.
TEST_F(PersistentRootTest, EachWorldsOrderIconsDrawThatWorldsArt) {
    LoadGameFolder();
    RegisterGameTemplates(db);
    struct Case {
        PlateType dish;
        const char* plateTool;
        const char* art;
    };
    // Two dishes whose art comes from different worlds, so icons that all used one world's art
    // would fail one of the rows.
    const Case cases[] = {{PlateType::Egg, "DonutCafe.EggPlate", "World0Art"},
                          {PlateType::Picanha, "Churrascaria.PicanhaBoard", "World3Art"}};
    for (const Case& c : cases) {
        const auto* art = db.Get<WorldAssetBundleSO>(c.art);
        const auto* tool = db.Get<ToolSO>(c.plateTool);
        ASSERT_TRUE(art && tool) << c.art;
        // Has to stay alive to the end of the loop body, since icon and picture point into it.
        auto tree = engine::Resources::Build(OrderIconTemplatePath(c.dish));
        ASSERT_TRUE(tree) << c.plateTool;
        const auto* icon = tree->GetComponent<CustomerMenuPlate>();
        ASSERT_TRUE(icon && icon->dish && !icon->dish->elementLevels.empty()) << c.plateTool;
        // The first element level is upgrade 0, the same index that is passed to GetSprite below.
        const auto* picture = icon->dish->elementLevels.front()->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite, art->GetSprite(tool, 0)) << c.plateTool;
        // Needed beside the comparison, because two empty sprites would be equal as well.
        EXPECT_FALSE(picture->sprite.empty()) << c.plateTool;
    }
}

}  // namespace
