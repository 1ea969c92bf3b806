#pragma once
// A world map reached as the game reaches it: the game's content, the root with a fresh player standing in the
// first restaurant with the level states a test gives, the real "World1" registered over the loader test's stand-in,
// and a change through the scene loader. The kitchen stays the loader test's empty "Restaurant1".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization.h"
#include "data/content/restaurant_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/restaurant_data.h"
#include "support/scene_loader_fixture.h"
#include "support/ui_driver.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/world_map_scene.h"

class WorldMapTest : public SceneLoaderTest {
protected:
    static constexpr const char* kLevels = "Canvas/WorldInterface/RestaurantPanel/Levels";

    void SetUp() override {
        SceneLoaderTest::SetUp();
        // The map's animations are read from the game's content folder.
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        std::string texts = kTexts;
        texts += "Label.Level,Level\nLabel.World,World\nObjective.Coins,Earn {0} coins\n";
        texts += "Objective.NumberCustomers,{0} customers\nObjective.Time,You have {0} seconds\n";
        texts += "Objective.Dishes,Serve {0} dishes\nObjective.Likes,Get {0} likes\n";
        texts += "Label.YouHave,You have\nRestaurant.DonutCafe,Donut Cafe\nRestaurant.BurgerJoint,Burger Joint\n";
        texts += "Label.Quit,Quit\nLabel.ConflictAccept,Are you sure?\n";
        Localization::Parse(texts);
        WorldMapScene::Register(db);
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        SceneLoaderTest::TearDown();
    }

    // The first restaurant's levels in these states, then the map of the first world once the change has ended
    // and the restaurant's level grid has been filled.
    // A later restaurant is reached with every level of the ones before it three-starred (their keys, their rewards
    // given).
    void ArriveOnMap(const std::vector<LEVEL_DIFFICULTY>& levels, int restaurant = 0) {
        const std::vector<RestaurantSO*>& restaurants = controller->worldSettings[0]->restaurants;
        for (int before = 0; before < restaurant; ++before) {
            EnterRestaurant(0, before, 0);
            Progress().CurrentRestaurantData()->ApplyLevelChanges(std::vector<LEVEL_DIFFICULTY>(
                restaurants[before]->restaurantLevels.size(), LEVEL_DIFFICULTY::THREE_STAR));
            Progress().CurrentRestaurantData()->SetFullRestaurantReward(RESTAURANT_REWARD::GIVEN);
        }
        EnterRestaurant(0, restaurant, 0);
        Progress().CurrentRestaurantData()->ApplyLevelChanges(levels);
        if (restaurant > 0) {
            Progress().UpdateKeysInWorld(restaurants);
            controller->PlayerData()->MarkSecondSessionRewardClaimed(false);  // long since, in the first restaurant
        }
        loader->LoadScene("World1");
        RunChange();
        WaitForGrid();
    }
    // Frames until the grid's fill has ended (at most ten seconds).
    void WaitForGrid() {
        for (int i = 0; i < 600 && Grid() && Grid()->OpeningLevelsPanel(); ++i) Frames(1);
    }
    RestaurantLevelsDetails* Grid() const {
        engine::Node* levels = ui.Find(kLevels);
        return levels ? levels->GetComponent<RestaurantLevelsDetails>() : nullptr;
    }
    // A node of the levels section.
    static std::string Levels(std::string_view child) {
        std::string path = kLevels;
        path += '/';
        path += child;
        return path;
    }
    std::string Shown(std::string_view child) const { return ui.TextOf(Levels(child)); }
    bool IsShown(const std::string& path) const { return ui.IsShown(ui.Find(path)); }
    PlayerEnergyData& Hearts() { return controller->PlayerData()->EnergyData(); }

    UiDriver ui{engine};
    std::filesystem::path previousContentRoot;
};
