// The headless kitchen level of the tests.
#include "support/level_fixture.h"

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/pointer_input.h"
#include "support/mini_content.h"
#include "support/test_kitchen.h"
#include "ui/level/game_interface.h"

// Builds a playable kitchen level for a test and drives it frame by frame. StartLevel runs Load,
// which brings in the content, starts the player, enters the restaurant, applies the switches of
// Setup and only then loads the scene. The selling helpers all use the one plate that Load adds at
// the end, so StartLevel must succeed before they are called. ServeUntil is RunUntil with selling
// done before each check.
LevelTest::LevelTest() {
    engine::Resources::SetContentRoot(GameContentFolder());
}

LevelTest::~LevelTest() = default;

bool LevelTest::StartLevel(const Setup& setup) {
    Load(setup);
    return !HasFatalFailure();
}

// This is a void method because the ASSERT macros leave with a bare return; StartLevel turns a
// recorded failure into false.
void LevelTest::Load(const Setup& setup) {
    if (setup.gameContent) {
        LoadGameFolder();
    } else {
        nlohmann::json content = MiniContent();
        if (setup.edit) setup.edit(content);
        LoadTexts(MiniContentFiles(content));
    }
    // A fatal failure inside a called loader ends only that loader, so it has to be checked here
    // before the content is used.
    ASSERT_FALSE(HasFatalFailure());
    level = db.Get<LevelDifficultySO>(setup.level);
    ASSERT_NE(level, nullptr) << setup.level;
    restaurant = level->level ? level->level->restaurant : nullptr;
    ASSERT_NE(restaurant, nullptr);

    GameController& root = StartPlayer();
    // The search covers the first world, and the index stays 0 when the restaurant is not in its
    // list.
    int restaurantIndex = 0;
    const auto& list = controller->worldSettings[0]->restaurants;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == restaurant) restaurantIndex = static_cast<int>(i);
    }
    EnterRestaurant(0, restaurantIndex, setup.levelIndex);
    ASSERT_TRUE(test_kitchen::PrepareLevel(root, db, level));
    root.SetIsFarmLevel(setup.farm);
    root.enableMultipleCost = setup.multiplyCoins;
    root.enableInstantCook = setup.instantCook;
    root.enableNoBurn = setup.noBurn;
    // Runs after the switches, so it can override them, and before the scene is loaded, so the
    // scene starts with the final state.
    if (setup.prepare) setup.prepare(root);

    test_kitchen::RegisterScene(kScene, restaurant, setup.seats, setup.tables < 0 ? setup.seats : setup.tables,
                                setup.manager, setup.wireManager);
    engine::SceneManager::LoadScene(kScene);
    Frames(1);
    kitchen = engine::SceneManager::ActiveScene().Find("Kitchen");
    ASSERT_NE(kitchen, nullptr);
    ASSERT_TRUE(GameManager::Instance);
    plate = kitchen->AddChild("TestPlate")->AddComponent<Plate>();
    plate->GetNode()->SetLocalPosition({0, -2, 0});
}

GameManager& LevelTest::Manager() const {
    return *GameManager::Instance.Get();
}

GameInterface& LevelTest::Interface() const {
    return *GameInterface::Instance.Get();
}

std::vector<Customer*> LevelTest::ReadyCustomers() const {
    std::vector<Customer*> ready;
    for (Customer* customer : Manager().CustomerQueue()) {
        if (customer->CustomerReady()) ready.push_back(customer);
    }
    return ready;
}

CustomerMenuPlate* LevelTest::Sell(const CustomerPlate& line) {
    return test_kitchen::SellLine(Manager(), *plate, *restaurant, line);
}

bool LevelTest::ServeOne() {
    return test_kitchen::ServeOne(Manager(), *plate, *restaurant);
}

bool LevelTest::ServeUntil(const std::function<bool()>& done, double seconds) {
    return RunUntil(
        [&] {
            // Sells until no ready customer has an unclaimed line, and only then asks whether the
            // goal is reached.
            while (ServeOne()) {
            }
            return done();
        },
        seconds);
}

bool LevelTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // Unscaled time lets the limit run out even when the game's time scale is zero. The condition
    // is tested before the limit, so one that becomes true in the last frame still counts, and one
    // already true costs no frame.
    double end = engine.UnscaledTime() + seconds;
    while (!condition()) {
        if (engine.UnscaledTime() >= end) return false;
        Frames(1);
    }
    return true;
}

void LevelTest::Tap() {
    engine::PointerInput::Down({360, 640});
    // The frame between press and release lets the press be seen by itself; the release waits for
    // the next frame the caller steps.
    Frames(1);
    engine::PointerInput::Up({360, 640});
}
