#pragma once
// The first restaurant's kitchen scene with the game's content, a player standing at a level of it and the scene
// loader in place, so that a level can be ended at once and its end window driven through the input dispatcher.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/food_truck_data.h"
#include "data/player/game_clock.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "support/ui_driver.h"
#include "ui/level/game_interface.h"

class EndWindowTest : public GameContentTest {
protected:
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        EngineTest::TearDown();
    }

    // Plays `variant` of the first level (0-based index `levelIndex`) from `state`, after `beforeLoad` changed the
    // player; false when it could not start.
    bool StartLevel(const std::string& variant, LEVEL_DIFFICULTY state = LEVEL_DIFFICULTY::UNLOCKED, int levelIndex = 0,
                    const std::function<void()>& beforeLoad = nullptr) {
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        LoadGameFolder();
        StartPlayer();
        loader = engine::Instantiate(SceneLoader::Build())->GetComponent<SceneLoader>();
        if (!KitchenScene::RegisterKitchenScenes()) return false;
        EnterRestaurant(0, 0, levelIndex);
        if (LevelData* played = Progress().CurrentLevelData()) played->SetLevelDifficulty(state);
        if (!test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>(variant))) return false;
        if (beforeLoad) beforeLoad();
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
        return GameManager::Instance && GameInterface::Instance;
    }

    // The food-truck tour running and standing at its level `number` (from 1), held back as a level start holds it.
    FoodTruckData& RunTour(int number) {
        if (LevelData* seventh = Progress().GetLevel(0, 0, 6)) seventh->SetLevelDifficulty(LEVEL_DIFFICULTY::TWO_STAR);
        PlayFabFoodTruck definition;
        definition.foodTruckType = static_cast<int>(FoodTruckLevelSet::FOODTRUCK_TYPE::BASIC);
        definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
        definition.endDate = SerializableDateTime(GameClock::Now().AddDays(7));
        // The tour's levels from the content, as the root links them at its start.
        if (!controller->foodTruck) controller->foodTruck = db.Get<FoodTruckLevels>(FoodTruckLevels::kFoodTruckAsset);
        controller->foodTruck->ApplyRemoteConfig(definition, FoodTruckLevelSet::STATE::PLAYFAB);
        FoodTruckData& tour = controller->PlayerData()->FoodTruckData();
        tour.ApplyFoodTruckData(definition);
        while (tour.CurrentLevel() < number - 1) tour.PassCurrentLevel();
        tour.CheaterProtection();
        return tour;
    }
    // The tour's level `number` played in the first restaurant's kitchen, the tour standing there.
    bool StartTourLevel(int number) {
        return StartLevel("DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, [this, number] {
            RunTour(number);
            controller->currentLevel = db.Get<LevelDifficultySO>("FoodTruck.Level" + std::to_string(number));
        });
    }
    // The food festival running for a week with `done` levels of its first festival restaurant completed, and its
    // level `number` of that restaurant played in the first restaurant's kitchen.
    bool StartFestivalLevel(int done, int number) {
        return StartLevel("DonutCafe.Level1.D1", LEVEL_DIFFICULTY::UNLOCKED, 0, [this, done, number] {
            if (!controller->foodFestival) controller->foodFestival = db.Get<FoodFestivalSO>("FoodFestival");
            PlayFabFoodFestival definition;
            definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
            definition.endDate = SerializableDateTime(GameClock::Now().AddDays(7));
            FoodFestivalData& festival = controller->PlayerData()->FoodFestivalData();
            festival.Init(definition);
            for (int level = 0; level < done; ++level) festival.PassLevel(0);
            controller->foodFestivalRestaurant = 0;
            controller->currentLevel =
                db.Get<LevelDifficultySO>("FoodFestival.Restaurant1.Level" + std::to_string(number));
        });
    }
    GameManager& Manager() const { return *GameManager::Instance.Get(); }
    GameInterface& Interface() const { return *GameInterface::Instance.Get(); }

    SceneLoader* loader = nullptr;
    UiDriver ui{engine};

private:
    std::filesystem::path previousContentRoot;
};
