// The donut café's first lesson in its own kitchen scene: a step on a station leaves only that station pressable
// and advances when the player presses it; the first-burn lesson leaves only the burnt cooker pressable.
#include "tutorial/tutorial_restaurant.h"

#include <gtest/gtest.h>

#include "data/content/level_difficulty_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/driver/node_paths.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointer_input.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "ui/level/game_interface.h"

namespace {

class TutorialRestaurantTest : public GameContentTest {
protected:
    void SetUp() override {
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        LoadGameFolder();
        StartPlayer();
        EnterRestaurant(0, 0, 0);
        ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>("DonutCafe.Level1.D1")));
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
        tutorial = GameInterface::Instance.Get()->TutorialRestaurant();
        eggButton = Find("Kitchen/Zones/EggZone/EggButton")->GetComponent<CookerButton>();
        pan = Find("Kitchen/Zones/EggZone/Pans/Pan0")->GetComponent<Cooker>();
        plate = Find("Kitchen/Zones/EggZone/Plate0")->GetComponent<Plate>();
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        EngineTest::TearDown();
    }

    engine::Node* Find(const char* path) {
        engine::Node* node = engine::SceneManager::ActiveScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    void Press(const engine::Node* node) {
        auto at = engine::NodePaths::ScreenPointOf(*node);
        ASSERT_TRUE(at);
        engine::PointerInput::Down(*at);
        engine::PointerInput::Up(*at);
        Frames(2);
    }
    // Taps through the chef's lines until the step of that type is on.
    void ReadUntil(RestaurantStepType type) {
        const auto& steps = GameManager::Instance.Get()->CurrentLevel()->tutorial->TutorialSteps();
        for (int i = 0; i < 20 && steps[tutorial->CurrentStep()]->RestaurantStepType() != type; ++i) {
            Frames(30);
            engine::PointerInput::Down({360, 1200});
            engine::PointerInput::Up({360, 1200});
            Frames(2);
        }
        ASSERT_EQ(steps[tutorial->CurrentStep()]->RestaurantStepType(), type);
    }

    std::filesystem::path previousContentRoot;
    TutorialRestaurant* tutorial = nullptr;
    CookerButton* eggButton = nullptr;
    Cooker* pan = nullptr;
    Plate* plate = nullptr;
};

TEST_F(TutorialRestaurantTest, StationStepUnblocksItsStationAndAdvancesOnItsPress) {
    Frames(70);  // the lesson starts after a second
    ReadUntil(RestaurantStepType::ClickCookerButton);
    EXPECT_FALSE(eggButton->BlockElement()) << "the step points at the egg button";
    EXPECT_TRUE(pan->BlockElement());
    EXPECT_TRUE(plate->BlockElement());
    int step = tutorial->CurrentStep();
    Press(eggButton->GetNode());
    EXPECT_TRUE(pan->Enable());
    EXPECT_EQ(tutorial->CurrentStep(), step + 1) << "waiting for the pan";
    EXPECT_TRUE(eggButton->BlockElement());
    for (int i = 0; i < 600 && !pan->Cooked(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(tutorial->CurrentStep(), step + 2) << "the cooked egg is the next step";
    EXPECT_FALSE(pan->BlockElement());
    Press(pan->GetNode());
    EXPECT_EQ(plate->PlateElements().size(), 1u);
    EXPECT_EQ(tutorial->CurrentStep(), step + 3) << "serving";
    EXPECT_FALSE(plate->BlockElement()) << "the plate holding the egg";
}

TEST_F(TutorialRestaurantTest, FirstBurnLessonLeavesOnlyTheBurntCookerPressable) {
    auto* other = Find("Kitchen/Zones/EggZone/Pans/Pan1")->GetComponent<Cooker>();
    tutorial->GetNode()->SetActive(true);
    tutorial->FirstTimeBurn(pan);
    EXPECT_FALSE(pan->BlockElement());
    EXPECT_TRUE(other->BlockElement());
    EXPECT_TRUE(eggButton->BlockElement());
    EXPECT_TRUE(plate->BlockElement());
}

}  // namespace
