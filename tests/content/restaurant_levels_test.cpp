// Every built restaurant's levels, played in its own kitchen scene: the tap-only bot wins the first difficulty of
// every level, and every difficulty's orders, over many seeds, are worth its coins goal and hold its dishes and likes
// goals by themselves. The food festival's levels likewise, each in the kitchen its event part names. The bot's wins on
// the harder difficulties and its margin over each goal are printed as a table, for a designer to read the curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "data/content/event_level.h"
#include "data/content/food_festival_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/lose_reason.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/food_festival_data.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/save/play_fab_food_festival.h"
#include "debug/kitchen_bot.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "level_orders.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "ui/level/extra_chance_panel.h"
#include "ui/level/game_interface.h"
#include "ui/level/second_chance_panel.h"

namespace {

constexpr int kOrderSeeds = 200;
constexpr int kMaxSeconds = 400;
constexpr uint64_t kPlaySeed = 12345;  // the engine tests' seed
constexpr int kFestivalOpensAt = 6;    // the first restaurant's seventh level

struct Outcome {
    bool ended = false;
    bool won = false;
    int margin = 0;  // percent by which the weakest goal was beaten
};

class RestaurantLevelsTest : public GameContentTest {
protected:
    void SetUp() override {
        UseGameContentRoot();
        LoadGameFolder();
        if (HasFatalFailure()) return;
        StartPlayer();
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
    }

    // The restaurants with levels, with their world and place in it.
    struct Place {
        int world;
        int index;
        RestaurantSO* restaurant;
    };
    std::vector<Place> BuiltRestaurants() const {
        std::vector<Place> places;
        for (size_t w = 0; w < controller->worldSettings.size(); ++w) {
            const auto& restaurants = controller->worldSettings[w]->restaurants;
            for (size_t r = 0; r < restaurants.size(); ++r) {
                if (restaurants[r] && !restaurants[r]->restaurantUnderConstruction)
                    places.push_back({static_cast<int>(w), static_cast<int>(r), restaurants[r]});
            }
        }
        return places;
    }

    // Opens the variant's kitchen; null (with a failure) when it cannot be played.
    GameManager* Open(const Place& place, int levelIndex, LevelDifficultySO* level, uint64_t seed) {
        EnterRestaurant(place.world, place.index, levelIndex);
        controller->loseReason = LoseReason::None;  // a lost level before must not make this one a continue
        engine::Random::SeedAll(seed);
        if (!test_kitchen::PrepareLevel(*controller, db, level, place.restaurant)) {
            ADD_FAILURE() << level->AssetName() << " not prepared";
            return nullptr;
        }
        engine::SceneManager::LoadScene(place.restaurant->sceneName);
        Frames(1);
        GameManager* manager = GameManager::Instance.Get();
        if (!manager || !GameInterface::Instance.Get() || manager->CurrentLevel() != level) {
            ADD_FAILURE() << level->AssetName() << ": no level in scene " << place.restaurant->sceneName;
            return nullptr;
        }
        return manager;
    }

    Outcome PlayWithBot(GameManager& manager) {
        engine::Node::Create("KitchenBot")->AddComponent<KitchenBot>();
        GameInterface& ui = *GameInterface::Instance.Get();
        Outcome outcome;
        for (int i = 0; i < kMaxSeconds * 60; ++i) {
            if (manager.LevelEnded() || ui.extraChancePanel->GetNode()->ActiveSelf() ||
                ui.secondChancePanel->GetNode()->ActiveSelf()) {
                outcome.ended = true;
                break;
            }
            Frames(1);
        }
        const LevelDifficultySO& level = *manager.CurrentLevel();
        outcome.won = outcome.ended && manager.IsGameWin() && controller->loseReason == LoseReason::None;
        int margin = 1 << 20;
        auto beat = [&margin](int got, int goal) {
            if (goal > 0) margin = std::min(margin, (got - goal) * 100 / goal);
        };
        beat(manager.CurrentCoins(), level.coins);
        beat(manager.CurrentDishes(), level.dishes);
        beat(manager.CurrentLikes(), level.likes);
        beat(manager.CurrentComboCoins(), level.combos);
        outcome.margin = margin == (1 << 20) ? 0 : margin;
        return outcome;
    }
};

// One case per restaurant, so that the slow runs (under the sanitizers, several minutes in all) run side by side.
const char* const kRestaurants[] = {"DonutCafe",    "BurgerJoint",  "Pizzeria",    "AsiaFusion", "Cantina",
                                    "Taqueria",     "TeaParty",     "SushiBar",    "BentoHouse", "SashimiHouse",
                                    "Churrascaria", "MoquecaHouse", "AcarajeStand"};

class RestaurantLevelsCaseTest : public RestaurantLevelsTest, public testing::WithParamInterface<const char*> {};

TEST_F(RestaurantLevelsTest, EveryBuiltRestaurantHasItsCase) {
    const std::vector<Place> places = BuiltRestaurants();
    ASSERT_FALSE(places.empty());
    for (const Place& place : places) {
        EXPECT_NE(std::find(std::begin(kRestaurants), std::end(kRestaurants), place.restaurant->AssetName()),
                  std::end(kRestaurants))
            << place.restaurant->AssetName() << " has levels but no case of its own below";
    }
}

TEST_P(RestaurantLevelsCaseTest, BotWinsEveryFirstDifficultyAndOrdersHoldEveryGoal) {
    std::vector<Place> places = BuiltRestaurants();
    auto found = std::find_if(places.begin(), places.end(),
                              [](const Place& p) { return p.restaurant->AssetName() == GetParam(); });
    ASSERT_NE(found, places.end()) << GetParam() << " is not a built restaurant";
    const Place& place = *found;
    int harderWins[2] = {0, 0};
    int levels = static_cast<int>(place.restaurant->restaurantLevels.size());
    std::printf("%s: level, margin %% on D1, D2, D3 (x = lost)\n", place.restaurant->AssetName().c_str());
    for (int l = 0; l < levels; ++l) {
        LevelSO* slot = place.restaurant->restaurantLevels[l];
        ASSERT_NE(slot, nullptr);
        std::string line = "  " + std::to_string(l + 1) + ":";
        for (size_t d = 0; d < slot->levelDifficulty.size(); ++d) {
            LevelDifficultySO* level = slot->levelDifficulty[d];
            GameManager* manager = Open(place, l, level, kPlaySeed);
            if (!manager) break;
            // The kitchen's own dish variants, as the level just made them.
            LevelOrders orders = OrdersOverSeeds(*level, manager->levelPlates, kOrderSeeds);
            EXPECT_EQ(orders.shortSeeds, 0) << orders.Fault(*level);
            manager = Open(place, l, level, kPlaySeed);
            if (!manager) break;
            Outcome outcome = PlayWithBot(*manager);
            EXPECT_TRUE(outcome.ended) << level->AssetName() << " did not end";
            if (d == 0) {
                EXPECT_TRUE(outcome.won) << level->AssetName() << " lost by the bot";
            }
            if (d > 0 && d < 3 && outcome.won) ++harderWins[d - 1];
            line += outcome.won ? " " + std::to_string(outcome.margin) : std::string(" x");
        }
        std::printf("%s\n", line.c_str());
    }
    std::printf("%s: the bot won %d of %d second and %d of %d third difficulties\n",
                place.restaurant->AssetName().c_str(), harderWins[0], levels, harderWins[1], levels);
}

INSTANTIATE_TEST_SUITE_P(Restaurants, RestaurantLevelsCaseTest, testing::ValuesIn(kRestaurants),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_F(RestaurantLevelsTest, BotWinsEveryFestivalLevelAndItsOrdersHoldItsGoals) {
    auto* festival = db.Get<FoodFestivalSO>("FoodFestival");
    ASSERT_NE(festival, nullptr);
    controller->foodFestival = festival;
    // Running, as the festival's map starts its levels.
    PlayFabFoodFestival definition;
    definition.startDate = SerializableDateTime(GameClock::Now().AddDays(-1));
    definition.endDate = SerializableDateTime(GameClock::Now().AddDays(7));
    controller->PlayerData()->FoodFestivalData().Init(definition);
    const std::vector<Place> places = BuiltRestaurants();
    int number = 0;
    for (size_t group = 0; group < festival->FoodFestivalLevels().size(); ++group) {
        for (LevelDifficultySO* level : festival->FoodFestivalLevels()[group].levels) {
            ++number;
            ASSERT_NE(level, nullptr);
            SCOPED_TRACE("festival level " + std::to_string(number) + " " + level->AssetName());
            const RestaurantSO* kitchen = level->eventLevel ? level->eventLevel->Restaurant() : nullptr;
            const auto place = std::find_if(places.begin(), places.end(),
                                            [kitchen](const Place& p) { return p.restaurant == kitchen; });
            ASSERT_NE(place, places.end()) << "no built restaurant plays it";
            controller->foodFestivalRestaurant = static_cast<int>(group);
            // The player stands at the seventh level of the first restaurant, where the festival opens.
            GameManager* manager = Open(*place, kFestivalOpensAt, level, kPlaySeed);
            if (!manager) continue;
            LevelOrders orders = OrdersOverSeeds(*level, manager->levelPlates, kOrderSeeds);
            EXPECT_EQ(orders.shortSeeds, 0) << orders.Fault(*level);
            manager = Open(*place, kFestivalOpensAt, level, kPlaySeed);
            if (!manager) continue;
            Outcome outcome = PlayWithBot(*manager);
            EXPECT_TRUE(outcome.won) << "lost by the bot";
            std::printf("festival level %d: %s\n", number,
                        outcome.won ? ("won, margin " + std::to_string(outcome.margin) + " %").c_str() : "lost");
        }
    }
    EXPECT_EQ(number, festival->GetNumberOfLevels());
}

}  // namespace
