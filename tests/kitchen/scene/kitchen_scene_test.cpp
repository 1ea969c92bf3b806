// The first restaurant's kitchen scene from content: what the level manager needs exists, the zones follow the
// restaurant's zones, every picture has a sprite, the stations sit on the screen where their rectangles are, and
// the kitchen plays by taps once its zones are set up.
#include "kitchen/scene/kitchen_scene.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

#include <optional>

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/zone_data_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/lucky_duck_game_manager.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/scene/kitchen_templates.h"
#include "kitchen/scene/timer_templates.h"
#include "kitchen/station_fixture.h"
#include "kitchen/stations/cheese_bread_cooker_button.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/drinks/champagne_movement.h"
#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/drinks/move_alice_tea_pot.h"
#include "kitchen/stations/drinks/move_drink.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/stations/plates/burgers_plate.h"
#include "kitchen/stations/plates/christmas_taco_plate.h"
#include "kitchen/stations/plates/nachos_plate.h"
#include "kitchen/stations/plates/picanha_cumulative_plate.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/plates/sushi_plate.h"
#include "kitchen/stations/plates/toast_plate.h"
#include "kitchen/stations/timers/timer.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/zones/nachos_zone.h"
#include "kitchen/stations/zones/picanha_zone.h"
#include "kitchen/stations/zones/pozole_zone.h"
#include "kitchen/stations/zones/rice_cooker_zone.h"
#include "kitchen/stations/zones/sashimi_zone.h"
#include "kitchen/stations/zones/taco_zone.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "support/game_content_fixture.h"
#include "support/test_kitchen.h"
#include "ui/level/game_interface.h"

namespace {

// Runs on the game's own content with the first restaurant's scene loaded. A derived fixture that
// wants a level played sets playLevel and playIndex before it calls this SetUp, which reads them
// to choose how to prepare the scene.
class KitchenSceneTest : public GameContentTest {
protected:
    // The order matters: content first, then the settings and the restaurant taken from it, then
    // the scene registration, then the level or the icon templates, and the scene load last,
    // because it uses what the earlier steps put in place.
    void SetUp() override {
        StartOnGameContent();
        controller->gameSettings = db.All<GameSettingsSO>().front();
        restaurant = controller->worldSettings[0]->restaurants[0];
        // The load below names the scene by a literal, so this stops the test if the first
        // restaurant moves to another scene.
        ASSERT_EQ(restaurant->sceneName, "Restaurant1");
        ASSERT_TRUE(KitchenScene::RegisterKitchenScenes());
        if (!playLevel.empty()) {
            EnterRestaurant(0, 0, playIndex);
            ASSERT_TRUE(test_kitchen::PrepareLevel(*controller, db, db.Get<LevelDifficultySO>(playLevel)));
        } else {
            // The order icons' templates of this content (a level registers them before its scene loads).
            auto art = db.All<WorldAssetBundleSO>();
            // Content without an art bundle is allowed: the templates then get null in its place.
            RegisterKitchenTemplates(*db.All<CustomersSO>().front(), *restaurant, art.empty() ? nullptr : art.front());
        }
        engine::SceneManager::LoadScene("Restaurant1");
        Frames(1);
    }

    // Each open restaurant's kitchen in turn, loaded as a level loads it (its order icons' templates first).
    template <typename Visit>
    void ForEachOpenKitchen(const Visit& visit) {
        auto art = db.All<WorldAssetBundleSO>();
        for (const RestaurantSO* place : db.All<RestaurantSO>()) {
            // A restaurant under construction is passed over, so its scene need not exist.
            if (place->restaurantUnderConstruction) continue;
            SCOPED_TRACE(place->sceneName);
            RegisterKitchenTemplates(*db.All<CustomersSO>().front(), *place, art.empty() ? nullptr : art.front());
            engine::SceneManager::LoadScene(place->sceneName);
            Frames(1);
            // The kitchen node is null when the scene has none, so the visitor must check it. An
            // ASSERT in a visitor leaves just that visit, and the loop goes on with the next
            // restaurant.
            visit(*place, engine::SceneManager::ActiveScene().Find("Kitchen"));
        }
    }

    // A missing path is recorded as a failure with its name, and null is returned; the test is not
    // stopped here.
    engine::Node* Find(const std::string& path) {
        engine::Node* node = engine::SceneManager::ActiveScene().Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // The order of the holder's children is the zone index used throughout these tests. A child
    // without a Zone gives a null entry, which keeps the later indexes right, and a missing holder
    // gives an empty list.
    std::vector<Zone*> Zones() {
        std::vector<Zone*> zones;
        engine::Node* holder = Find("Kitchen/Zones");
        for (int i = 0; holder && i < holder->ChildCount(); ++i)
            zones.push_back(holder->Child(i)->GetComponent<Zone>());
        return zones;
    }
    // What the level manager does at its start: zone i with the restaurant's zone definition i.
    void InitZones(int levelIndex) {
        // The level is entered before the zones are set up, because what is open in a zone depends
        // on it, as with the bacon that comes at level 4.
        EnterRestaurant(0, 0, levelIndex);
        auto zones = Zones();
        // Stops at the shorter of the two lists, so a difference in length does not run past
        // either.
        for (size_t i = 0; i < zones.size() && i < restaurant->zones.size(); ++i)
            zones[i]->InitZone(restaurant->zones[i]);
    }
    // Plays a press and a release at the centre of the node's tap area, with a frame after each so
    // that the input is handled in between. A tap therefore takes two frames, and the node must
    // have a HitArea2D.
    void Tap(const engine::Node* node) {
        auto* area = node->GetComponent<engine::HitArea2D>();
        // The offset goes through the node's transform, so its place and scale count, before the
        // camera turns the world point into a screen point.
        engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint(node->TransformPoint(area->offset)).XY();
        engine::PointerInput::Down(at);
        Frames(1);
        engine::PointerInput::Up(at);
        Frames(1);
    }

    RestaurantSO* restaurant = nullptr;
    std::string playLevel;  // the level the scene plays, none for the scene alone
    int playIndex = 0;
};

TEST_F(KitchenSceneTest, EveryNodeTheLevelManagerNeedsExists) {
    for (const char* path :
         {"Kitchen/Doors/Door0", "Kitchen/Doors/Door1", "Kitchen/MenuParent", "Kitchen/CustomerInstances",
          "Kitchen/CustomerPrefabInstances", "Kitchen/CloseBanner", "Kitchen/FoodTruckBg", "Kitchen/FoodFestivalBg",
          "Kitchen/SeasonalBg", "Kitchen/Bin", "Canvas", "StationCanvas", "InputDispatcher", "Main Camera"}) {
        Find(path);
    }
    // Seats and tables come in fours, numbered from 0, and a missing one is reported by its path.
    for (int i = 0; i < 4; ++i) {
        Find("Kitchen/Seats/Seat" + std::to_string(i));
        Find("Kitchen/Tables/Table" + std::to_string(i));
    }
    EXPECT_FALSE(Find("Kitchen/CloseBanner")->ActiveSelf());
    EXPECT_NE(Find("Canvas")->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(engine::InputDispatcher::Current(), nullptr);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 8);

    // Zones in the order of the restaurant's zones, each of the kind its dish needs.
    auto zones = Zones();
    // Stops on a difference in count, because the loop below indexes both lists with one number.
    ASSERT_EQ(zones.size(), restaurant->zones.size());
    for (size_t i = 0; i < zones.size(); ++i) {
        ASSERT_NE(zones[i], nullptr);
        // Ties each node to its definition by name as well as by place: the node EggZone must
        // stand where the asset DonutCafe.EggZone does. Zones in the wrong order would be set up
        // with each other's dish.
        EXPECT_EQ("DonutCafe." + zones[i]->NodeName(), restaurant->zones[i]->AssetName());
    }
    EXPECT_NE(dynamic_cast<DrinkZone*>(zones[1]), nullptr);
    // The scene is built for the highest upgrade, so there are four plates and three pans however
    // few the player has; the zone's setup later hides those not yet owned.
    EXPECT_EQ(zones[0]->plates.size(), 4u) << "the plate tool's largest quantity";
    EXPECT_EQ(zones[0]->cookerZones[0]->Cookers().size(), 3u) << "the pan's largest quantity";
    // Each ingredient of the dish has one button, either among the cooker buttons or among the
    // ingredient buttons, so the two counts add up to the ingredient count.
    EXPECT_EQ(zones[0]->cookerButtons.size() + zones[0]->ingredientButtons.size(),
              restaurant->zones[0]->plate->ingredients.size());
    EXPECT_EQ(zones[1]->plates.size(), 4u);
}

TEST_F(KitchenSceneTest, EveryPictureHasASpriteAndEveryStationIsOnScreenUnderItsRectangle) {
    engine::SpriteLibrary library;
    ASSERT_TRUE(library.LoadDefault());
    for (auto* sprite :
         engine::SceneManager::ActiveScene().Find("Kitchen")->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // A renderer without a sprite name has nothing to look up.
        if (sprite->sprite.empty()) continue;
        EXPECT_TRUE(library.Has(sprite->sprite)) << sprite->sprite << " of " << sprite->GetNode()->Path();
    }
    engine::Rect view = engine::Screen::ViewRect();
    // Works out each station's place on the screen in two ways, from its world position through
    // the main camera and from its interface rectangle through that rectangle's canvas, and allows
    // half a unit between them. If they drifted apart, what the overlay shows for a station, such
    // as its timer, would appear beside it.
    for (auto* station : Find("Kitchen/Zones")->GetComponentsInChildren<KitchenElement>(true)) {
        engine::Vec3 world = station->GetNode()->Position();
        engine::Vec2 screen = engine::Camera::Main()->WorldToScreenPoint(world).XY();
        EXPECT_TRUE(screen.x > view.x && screen.x < view.x + view.width && screen.y > view.y &&
                    screen.y < view.y + view.height)
            << station->GetNode()->Path();
        // Checked first because the canvas is found from the rectangle on the next line.
        ASSERT_TRUE(station->interfaceRect) << station->GetNode()->Path();
        auto* canvas = station->interfaceRect->GetNode()->GetComponentInParent<engine::Canvas>();
        engine::Vec2 rectCentre = canvas->WorldToScreenPoint(station->interfaceRect->GetNode()->Position());
        EXPECT_NEAR(rectCentre.x, screen.x, 0.5f) << station->GetNode()->Path();
        EXPECT_NEAR(rectCentre.y, screen.y, 0.5f) << station->GetNode()->Path();
    }
}

TEST_F(KitchenSceneTest, KitchenPlaysByTapsOnceItsZonesAreSetUp) {
    InitZones(2);  // the third level: the juice zone is open
    auto zones = Zones();
    auto* juicer = Find("Kitchen/Zones/JuiceZone/Juicer")->GetComponent<MoveDrink>();
    EXPECT_EQ(juicer->TargetList(), (std::vector<int>{0, 1})) << "the juicer goes to the refilling glasses";
    auto* eggButton = Find("Kitchen/Zones/EggZone/EggButton");
    auto* pan = Find("Kitchen/Zones/EggZone/Pans/Pan0")->GetComponent<Cooker>();
    auto* plate = Find("Kitchen/Zones/EggZone/Plate0")->GetComponent<Plate>();
    // The third pan is not owned yet, so its padlock shows in its place; both nodes are in the
    // scene and the setup chooses between them.
    EXPECT_FALSE(Find("Kitchen/Zones/EggZone/Pans/Pan2")->ActiveSelf());
    EXPECT_TRUE(Find("Kitchen/Zones/EggZone/Pans/Padlock2")->ActiveSelf());
    EXPECT_FALSE(Find("Kitchen/Zones/EggZone/BaconButton")->ActiveSelf()) << "bacon comes at level 4";
    // A tap on the egg button puts an egg into the first pan, which the next check sees through
    // Enable().
    Tap(eggButton);
    ASSERT_TRUE(pan->Enable());
    EXPECT_TRUE(pan->cookTimer->GetNode()->ActiveInHierarchy()) << "the timer shows on the overlay";
    // The frame limit keeps a pan that never cooks from hanging the test; the ASSERT after the
    // loop then reports it.
    for (int i = 0; i < 400 && !pan->Cooked(); ++i) Frames(1);
    ASSERT_TRUE(pan->Cooked());
    EXPECT_EQ(pan->cookedCooker->elementLevels[0]->GetComponent<engine::SpriteRenderer>()->sprite,
              "Product/Egg/Cooked");
    // A tap on the cooked pan moves the egg to the first plate as its first element, and the
    // cheese button then adds the second.
    Tap(pan->GetNode());
    EXPECT_EQ(plate->PlateElements().size(), 1u);
    EXPECT_TRUE(plate->ingredients[0]->GetNode()->ActiveSelf());
    Tap(Find("Kitchen/Zones/EggZone/CheeseButton"));
    EXPECT_EQ(plate->PlateElements().size(), 2u);

    auto* drinks = dynamic_cast<DrinkZone*>(zones[1]);
    ASSERT_NE(drinks, nullptr);
    EXPECT_TRUE(drinks->GetNode()->ActiveSelf());
    // Four glasses are built, but two are open here, the same two the juicer had as its targets.
    EXPECT_EQ(drinks->ShownPlates().size(), 2u);
    for (int i = 0; i < 600 && !drinks->FirstFullDrink(); ++i) Frames(1);
    // The juicer serves its targets in order, 0 before 1, so glass 0 is the first to be full.
    EXPECT_EQ(drinks->FirstFullDrink(), drinks->Drinks()[0]);
}

TEST_F(KitchenSceneTest, MalformedDescriptionLogsAndBuildsWhatItCan) {
    engine::AnimationLibrary animations;
    // The bin's place is a word where a pair of numbers belongs, while the rest has the right
    // form. The build must log the scene's name and still return the other roots, at least four of
    // them.
    auto roots = KitchenScene::Build(nlohmann::json::parse(R"({"name": "Broken", "camera": {"orthographicSize": 8},
        "stationCanvas": {}, "canvas": {}, "holders": {}, "bin": {"at": "here"}})"),
                                     animations);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Kitchen scene 'Broken' is malformed"));
    EXPECT_GE(roots.size(), 4u);
    // A file that is not there gives false and a log entry with its path.
    EXPECT_FALSE(KitchenScene::Register("scenes/missing.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/missing.json"));
}

// The scene playing a level of the donut café with the level manager, its customers and its interface.
class KitchenLevelTest : public KitchenSceneTest {
protected:
    // Fills in the second level unless a derived fixture has already chosen one. The index counts
    // from 0, so Level2 goes with 1, and both must be set before the base SetUp, which loads the
    // scene by them.
    void SetUp() override {
        if (playLevel.empty()) {
            playLevel = "DonutCafe.Level2.D1";
            playIndex = 1;
        }
        KitchenSceneTest::SetUp();
        // The manager and the interface are looked up after the base SetUp, because they come with
        // the loaded scene.
        manager = GameManager::Instance.Get();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(GameInterface::Instance.Get(), nullptr);
        eggButton = Find("Kitchen/Zones/EggZone/EggButton");
        pan = Find("Kitchen/Zones/EggZone/Pans/Pan0")->GetComponent<Cooker>();
        plate = Find("Kitchen/Zones/EggZone/Plate0")->GetComponent<Plate>();
    }
    // Counts 60 frames to a second, so 10 seconds allow 600 frames. The condition is tested before
    // each frame and once more at the end, so one that comes true in the last frame still counts;
    // it is called many times and should change nothing.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Frames(1);
        return condition();
    }
    // The first unclaimed order line (of that dish, when given) of the least patient ready customer, or null.
    const CustomerPlate* WaitingLine(std::optional<PlateType> dish = std::nullopt) {
        for (Customer* customer : manager->CustomerQueue()) {
            // A customer who is not ready is passed over, since the order cannot be served yet.
            if (!customer->CustomerReady()) continue;
            const auto& lines = customer->Menu().CustomerPlates();
            const auto& icons = customer->CustomerMenuPlates();
            // Line i and icon i belong together, and the loop stops at the shorter list, so a line
            // without an icon is not offered.
            for (size_t i = 0; i < lines.size() && i < icons.size(); ++i) {
                // An icon that already has a customer set is claimed by a dish on its way, so its
                // line is skipped, as is a line of another dish when one was asked for.
                if (icons[i]->Customer() || (dish && lines[i]->PlateType() != *dish)) continue;
                return lines[i].get();
            }
        }
        return nullptr;
    }
    // What a player does for an egg line: an egg in the pan, the cooked egg onto the first plate, the toppings
    // from their buttons.
    void AssembleOnPlate(const CustomerPlate& line) {
        // For a line of egg and cheese this taps the egg button, the pan once it is cooked, and
        // the cheese button. The first pan and the first plate must be free at the start. A failed
        // ASSERT in here returns to the caller, which goes on, so callers check the plate
        // themselves.
        Tap(eggButton);
        ASSERT_TRUE(RunUntil([&] { return pan->Cooked(); }, 10));
        Tap(pan->GetNode());
        for (IngredientSO* ingredient : line.PlateIngredients()) {
            // The dish's first ingredient is the egg, which the pan has already laid on the plate.
            if (ingredient == restaurant->zones[0]->plate->ingredients[0]) continue;
            // The cast gives null when the zone has no button for the ingredient, and the next
            // line then names it.
            auto* button = dynamic_cast<KitchenElement*>(Zones()[0]->ButtonFor(ingredient));
            ASSERT_NE(button, nullptr) << ingredient->AssetName();
            Tap(button->GetNode());
        }
    }

    GameManager* manager = nullptr;
    engine::Node* eggButton = nullptr;
    Cooker* pan = nullptr;
    Plate* plate = nullptr;
};

TEST_F(KitchenLevelTest, PlayerServesAWaitingCustomerByTaps) {
    EXPECT_EQ(manager->zones.size(), 2u);
    EXPECT_NE(manager->customerMenuPlates[0], nullptr) << "the egg zone's order icon template";
    ASSERT_TRUE(RunUntil([&] { return WaitingLine() != nullptr; }, 20)) << "a customer sits down and orders";
    const CustomerPlate* line = WaitingLine();
    // AssembleOnPlate knows how to make eggs and nothing else, so any other dish stops the test
    // here.
    ASSERT_EQ(line->PlateType(), PlateType::Egg);
    std::vector<CustomerMenuPlate*> dished;
    // Collects the icons reported by the dish event, which comes later than the sale: the plate
    // and the coins change with the tap, while the icon still has to fly to the order.
    auto served = Customer::OnCustomerDish.Add([&](CustomerMenuPlate* icon) { dished.push_back(icon); });
    AssembleOnPlate(*line);
    // Makes sure the plate matches the order before it is tapped, so a later failure lies with the
    // sale and not with the cooking.
    ASSERT_TRUE(line->ComparePlate(*plate)) << plate->ToString();
    // Read right before the tap, so the difference is the price of this one line.
    int coins = manager->CurrentCoins();
    Tap(plate->GetNode());
    EXPECT_TRUE(plate->IsPlateFree()) << "the plate's contents fly to the customer";
    EXPECT_EQ(manager->CurrentCoins(), coins + line->PlatePrice());
    EXPECT_TRUE(RunUntil([&] { return !dished.empty(); }, 5)) << "the flying icon lands on the order";
}

// A tap on a plate that fits an order sells it, and a double tap on one nobody wants throws it
// away. A player tapping quickly could sell a plate and lose the next, so throwing is blocked for
// a short time after a sale.
TEST_F(KitchenLevelTest, SaleBlocksTheThrowAwayForAMomentThenADoubleTapThrowsAgain) {
    ASSERT_TRUE(RunUntil([&] { return WaitingLine() != nullptr; }, 20));
    AssembleOnPlate(*WaitingLine());
    std::vector<engine::Vec2> thrown;
    auto garbage = Plate::OnPlateToGarbage.Add([&](engine::Vec2 at) { thrown.push_back(at); });
    Tap(plate->GetNode());  // sold
    ASSERT_TRUE(plate->IsPlateFree());
    // The time of the sale is kept here because the wait further down is measured from it.
    float sold = plate->lastTimeSell;
    // Bacon is not on the menu before level 4: nobody buys this plate.
    for (int i : {0, 1, 2}) ASSERT_TRUE(plate->AddIngredient(restaurant->zones[0]->plate->ingredients[i]));
    // The two taps make up a double tap; it comes a few frames after the sale and must leave the
    // plate as it was.
    Tap(plate->GetNode());
    Tap(plate->GetNode());
    EXPECT_TRUE(thrown.empty()) << "within blockGarbagePlateTime of the sale";
    EXPECT_FALSE(plate->IsPlateFree());
    // Goes on frame by frame until the game's clock has passed the sale time plus the block time
    // from the settings.
    RunUntil([&] { return engine::Time::Now() > sold + controller->gameSettings->BlockGarbagePlateTime(); }, 1);
    Tap(plate->GetNode());
    Tap(plate->GetNode());
    // Two taps make one throw, so the event must come exactly once.
    EXPECT_EQ(thrown.size(), 1u);
    EXPECT_TRUE(plate->IsPlateFree());
}

// The fourth level, where customers order orange juice too.
class KitchenJuiceLevelTest : public KitchenLevelTest {
protected:
    // Both fields are set before the base SetUp, which fills in its own level just when playLevel
    // is empty.
    void SetUp() override {
        playLevel = "DonutCafe.Level4.D1";
        playIndex = 3;
        KitchenLevelTest::SetUp();
    }
};

TEST_F(KitchenJuiceLevelTest, ServedDrinkStartsRefillingAtOnce) {
    auto* juice = dynamic_cast<DrinkZone*>(Zones()[1]);
    ASSERT_NE(juice, nullptr);
    // Waits for both things a sale needs at the same moment: a customer with an open juice line
    // and a glass that is full.
    ASSERT_TRUE(RunUntil([&] { return WaitingLine(PlateType::OrangeJuice) && juice->FirstFullDrink(); }, 60));
    Drink* drink = juice->FirstFullDrink();
    std::vector<int> refills;
    auto refilling = Drink::OnRefillDrink.Add([&](int index) { refills.push_back(index); });
    // Tap presses the pointer and then runs a frame, so the press is handled in the frame after
    // the current one. With the count at 100 the tap belongs to frame 101.
    int64_t tap = engine::Time::FrameCount() + 1;
    Tap(drink->GetNode());
    // The event must come once and carry the index of the tapped glass.
    EXPECT_EQ(refills, (std::vector<int>{drink->Index()}));
    EXPECT_FALSE(drink->Enable());
    EXPECT_TRUE(drink->RefillTimer()->IsCounting());
    // Stays -1 if the glass is not full within 1000 frames, so the comparison at the end fails
    // instead of the loop running on.
    int64_t full = -1;
    for (int i = 0; i < 1000 && full < 0; ++i) {
        Frames(1);
        if (drink->Enable()) full = engine::Time::FrameCount();
    }
    // Filling takes the steps of the refill time and shows as ready one frame later. A tap in
    // frame 101 with 50 steps to fill gives a full glass in frame 152, which is 51 frames on.
    EXPECT_EQ(full - tap, StepsToFill(drink->RefillTime()) + 1);
}

// The other restaurants' station kinds, as a scene description names them: each is built with its own
// component, its fields wired and every picture drawn from the sprite library; the level manager of the kind the
// scene names gets the zones and objects the scene points it to.
TEST_F(KitchenSceneTest, RestaurantSpecificKindsAreBuiltAndWired) {
    engine::AnimationLibrary animations;
    // Build is called directly with a library made here, so the timer and station animations have
    // to be loaded into it first.
    ASSERT_TRUE(LoadTimerAnimations(animations));
    ASSERT_TRUE(animations.LoadFile("animation/stations.json"));
    // The manager's fields point to objects by their path below Zones: "Plates" is a zone,
    // "NachosZone/CheeseBread" a button inside one. Names need to be unique just within their
    // zone, which is why several zones have a Stack0. A zone or stack without a kind gets the
    // default component.
    auto scene = nlohmann::json::parse(R"({"name": "Pieces", "camera": {"orthographicSize": 8},
      "stationCanvas": {}, "canvas": {}, "holders": {}, "bin": {"at": [0, -6], "sprite": "Kitchen/Bin", "clip": "Bin.Throw"},
      "manager": "LuckyDuckGameManager",
      "managerFields": {"croqueMonsieurZone": "Plates", "duckZone": "PicanhaZone", "macaronZone": "NachosZone",
                        "champagneZone": "ChampagneZone", "drinkMovement": "ChampagneZone/Champagne",
                        "raclette": "NachosZone/CheeseBread"},
      "zones": [
        {"name": "Plates", "orderIcon": "Burger", "plates": [
          {"name": "Burger", "kind": "BurgersPlate", "at": [-3, 3], "size": 1.2, "picture": {"levels": "Plate/Burger"},
           "ingredients": [{"levels": "Ingredient/Burger/Meat"}, {"levels": "Ingredient/Burger/Buns"},
                           {"levels": "Ingredient/Burger/Cheese"}, {"levels": "Ingredient/Burger/Salad"}],
           "bottomBun": {"sprite": "Food/Burger/BottomBun", "at": [0, -0.2], "size": 0.8},
           "topBun": {"sprite": "Food/Burger/TopBun", "at": [0, 0.3], "size": 0.8},
           "meat": [0, 0.2], "cheese": [0, 0.1], "salad": [0, 0.15]},
          {"name": "Sushi", "kind": "SushiPlate", "at": [-1, 3], "size": 1.2, "picture": {"levels": "Plate/Sushi"}},
          {"name": "Toast", "kind": "ToastPlate", "at": [1, 3], "size": 1.2, "picture": {"levels": "Plate/Toast"}},
          {"name": "Taco", "kind": "ChristmasTacoPlate", "at": [3, 3], "size": 1.2,
           "picture": {"levels": "Plate/ChristmasTaco"}}]},
        {"name": "NachosZone", "kind": "NachosZone", "orderIcon": "Nachos", "plates": [
          {"name": "Nachos0", "kind": "NachosPlate", "at": [-3, 1], "size": 1.2, "picture": {"levels": "Plate/Nachos"},
           "portions": [{"sprite": "Food/Nachos/Portion", "at": [-0.2, 0], "size": 0.4},
                        {"sprite": "Food/Nachos/Portion", "at": [0, 0.1], "size": 0.4},
                        {"sprite": "Food/Nachos/Portion", "at": [0.2, 0], "size": 0.4}]}],
         "cookerZones": [{"name": "RiceCookers", "kind": "RiceCookerZone", "cookers": [
           {"name": "Rice0", "at": [0, 1], "size": 1.2, "body": {"levels": "Cooker/RiceCooker"},
            "product": {"raw": "Product/Egg/Raw", "cooked": "Product/Egg/Cooked", "burnt": "Product/Egg/Burnt"}}]}],
         "cookerButtons": [{"name": "CheeseBread", "kind": "CheeseBreadCookerButton", "at": [2, 1], "size": 1,
                            "picture": {"levels": "Button/CheeseBread"}}]},
        {"name": "PicanhaZone", "kind": "PicanhaZone", "orderIcon": "Picanha", "stacks": [
          {"name": "Stack0", "kind": "PicanhaCumulativePlate", "at": [-3, -1], "size": 1.2,
           "picture": {"levels": "Stack/Picanha"},
           "slots": [{"levels": "Ingredient/Picanha/Meat"}, {"levels": "Ingredient/Picanha/Meat"}]}]},
        {"name": "SashimiZone", "kind": "SashimiZone", "orderIcon": "Sashimi", "stacks": [
          {"name": "Stack0", "at": [-1, -1], "size": 1.2, "slots": [{"levels": "Ingredient/Sashimi/Tuna"}]}]},
        {"name": "TacoZone", "kind": "TacoZone", "orderIcon": "Tacos", "stacks": [
          {"name": "Stack0", "at": [1, -1], "size": 1.2, "slots": [{"levels": "Ingredient/Taco/Meat"}]}]},
        {"name": "PozoleZone", "kind": "PozoleZone", "orderIcon": "Pozole", "stacks": [
          {"name": "Stack0", "at": [3, -1], "size": 1.2, "slots": [{"levels": "Ingredient/Pozole/Salad"}]}]},
        {"name": "ChampagneZone", "kind": "DrinkZone", "orderIcon": "AsiaDrink",
         "pourer": {"name": "Champagne", "kind": "ChampagneMovement", "sprite": "Pourer/Champagne/Bottle",
                    "bucketSprite": "Pourer/Champagne/BucketBottle", "emptyBucket": "Pourer/Champagne/EmptyBucket",
                    "frontBucket": "Pourer/Champagne/FrontBucket", "rest": [-2, -3], "size": 1, "points": [[0, -3]]}},
        {"name": "TeaZone", "kind": "DrinkZone", "orderIcon": "AliceTea",
         "pourer": {"name": "TeaPot", "kind": "MoveAliceTeaPot", "sprite": "Pourer/TeaPot", "rest": [2, -3],
                    "size": 1, "points": [[1, -3], [2, -3], [3, -3]]}}]})");
    // The roots own the built nodes, and the pointers taken below reach into them, so the list has
    // to live to the end of the test.
    auto roots = KitchenScene::Build(scene, animations);
    engine::Node* kitchen = nullptr;
    for (auto& root : roots) {
        if (root->Name() == "Kitchen") kitchen = root.get();
    }
    ASSERT_NE(kitchen, nullptr);
    // A warning with this word would mean that a name in the description was not recognised.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "unknown"));
    // Finds a node below the kitchen and reports a missing path by name, but still returns null.
    auto at = [&](const std::string& path) {
        engine::Node* node = kitchen->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    };
    auto* burger = at("Zones/Plates/Burger")->GetComponent<BurgersPlate>();
    ASSERT_NE(burger, nullptr);
    ASSERT_TRUE(burger->topBun && burger->bottomBun);
    // The bun's place comes from its "at" entry, and the three numbers pairs for meat, cheese and
    // salad are kept as they are written.
    EXPECT_EQ(burger->topBun->AnchoredPosition(), (engine::Vec2{0, 0.3f}));
    EXPECT_EQ(burger->meat, (engine::Vec2{0, 0.2f}));
    EXPECT_EQ(burger->salad, (engine::Vec2{0, 0.15f}));
    // The bun is built hidden, since an empty plate shows no burger.
    EXPECT_FALSE(burger->bottomBun->ActiveSelf());
    EXPECT_NE(at("Zones/Plates/Sushi")->GetComponent<SushiPlate>(), nullptr);
    EXPECT_NE(at("Zones/Plates/Toast")->GetComponent<ToastPlate>(), nullptr);
    EXPECT_NE(at("Zones/Plates/Taco")->GetComponent<ChristmasTacoPlate>(), nullptr);

    auto* nachosZone = at("Zones/NachosZone")->GetComponent<NachosZone>();
    ASSERT_NE(nachosZone, nullptr);
    // The list holds references to the base plate, so the cast is what proves that the kind from
    // the description was built; at() throws if the list is empty.
    auto* nachos = dynamic_cast<NachosPlate*>(nachosZone->plates.at(0).Get());
    ASSERT_NE(nachos, nullptr);
    EXPECT_EQ(nachos->nachos.size(), 3u);
    EXPECT_NE(dynamic_cast<RiceCookerZone*>(nachosZone->cookerZones.at(0).Get()), nullptr);
    EXPECT_NE(dynamic_cast<CheeseBreadCookerButton*>(nachosZone->cookerButtons.at(0).Get()), nullptr);

    auto* picanhaZone = at("Zones/PicanhaZone")->GetComponent<PicanhaZone>();
    ASSERT_NE(picanhaZone, nullptr);
    auto* stack = dynamic_cast<PicanhaCumulativePlate*>(picanhaZone->cumulativePlates.at(0).Get());
    ASSERT_NE(stack, nullptr);
    EXPECT_TRUE(stack->cumulativePlate);
    // One entry per slot of the description, which lists two.
    EXPECT_EQ(stack->plateIngredients.size(), 2u);
    EXPECT_TRUE(stack->interfaceRect);
    EXPECT_EQ(at("Zones/SashimiZone")->GetComponent<SashimiZone>()->cumulativePlates.size(), 1u);
    EXPECT_EQ(at("Zones/TacoZone")->GetComponent<TacoZone>()->cumulativePlates.size(), 1u);
    EXPECT_EQ(at("Zones/PozoleZone")->GetComponent<PozoleZone>()->cumulativePlates.size(), 1u);

    auto* champagne = at("Zones/ChampagneZone/Champagne")->GetComponent<ChampagneMovement>();
    ASSERT_NE(champagne, nullptr);
    ASSERT_TRUE(champagne->bucketBottle && champagne->serveBottle);
    // The champagne starts in its bucket: the bucket's bottle is opaque and the bottle used for
    // serving is there but fully transparent.
    EXPECT_FLOAT_EQ(champagne->bucketBottle->Alpha(), 1);
    EXPECT_FLOAT_EQ(champagne->serveBottle->Alpha(), 0);
    EXPECT_TRUE(champagne->emptyBucket && champagne->frontBucket);
    auto* teaPot = at("Zones/TeaZone/TeaPot")->GetComponent<MoveAliceTeaPot>();
    ASSERT_NE(teaPot, nullptr);
    EXPECT_EQ(teaPot->drinkPositions.size(), 3u);

    // The component is sought on the kitchen node itself, where the "manager" entry of the
    // description puts it.
    auto* manager = kitchen->GetComponent<LuckyDuckGameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->croqueMonsieurZone, at("Zones/Plates")->GetComponent<Zone>());
    EXPECT_EQ(manager->duckZone, picanhaZone);
    EXPECT_EQ(manager->macaronZone, nachosZone);
    // A field may point to an object inside a zone too: the path "ChampagneZone/Champagne" gives
    // the pourer's node.
    EXPECT_EQ(manager->drinkMovement, champagne->GetNode());
    EXPECT_EQ(manager->raclette, at("Zones/NachosZone/CheeseBread"));

    engine::SpriteLibrary library;
    ASSERT_TRUE(library.LoadDefault());
    for (auto* sprite : kitchen->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (sprite->sprite.empty()) continue;
        EXPECT_TRUE(library.Has(sprite->sprite)) << sprite->sprite << " of " << sprite->GetNode()->Path();
    }
}

// Every kitchen of the content's scenes folder is registered under its name and under the event scene name of
// each restaurant that cooks in it, and an event level's name loads the restaurant's own kitchen.
TEST_F(KitchenSceneTest, EveryKitchenIsRegisteredUnderItsRestaurantsSceneAndEventNames) {
    // The database is passed this time, because the event scene names come from the restaurants in
    // it.
    ASSERT_TRUE(KitchenScene::RegisterKitchenScenes(&db));
    // Counts the kitchens that were really visited; without the check after the loop, content with
    // no open restaurant would pass.
    int built = 0;
    for (const RestaurantSO* place : db.All<RestaurantSO>()) {
        if (place->restaurantUnderConstruction) continue;
        ++built;
        SCOPED_TRACE(place->AssetName());
        EXPECT_TRUE(engine::SceneManager::IsRegistered(place->sceneName));
        // Stops before the load below, which needs the name to be registered.
        ASSERT_TRUE(engine::SceneManager::IsRegistered(place->eventSceneName));
        engine::SceneManager::LoadScene(place->eventSceneName);
        Frames(1);
        engine::Node* zones = engine::SceneManager::ActiveScene().Find("Kitchen/Zones");
        ASSERT_NE(zones, nullptr);
        // The same number of zones as the restaurant defines shows that the event name led to this
        // restaurant's kitchen layout.
        EXPECT_EQ(zones->ChildCount(), static_cast<int>(place->zones.size()));
    }
    EXPECT_GE(built, 3);
}

// Every built restaurant's kitchen: each picture has a sprite, each station lies on the screen, and no station's
// tap area covers another's, so that every station can be tapped.
TEST_F(KitchenSceneTest, EveryKitchensStationsAreDrawnOnScreenAndApartFromEachOther) {
    engine::SpriteLibrary library;
    ASSERT_TRUE(library.LoadDefault());
    engine::Rect view = engine::Screen::ViewRect();
    ForEachOpenKitchen([&](const RestaurantSO& restaurant, engine::Node* kitchen) {
        const RestaurantSO* place = &restaurant;
        ASSERT_NE(kitchen, nullptr);
        for (auto* sprite : kitchen->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (sprite->sprite.empty()) continue;
            EXPECT_TRUE(library.Has(sprite->sprite)) << sprite->sprite << " of " << sprite->GetNode()->Path();
        }
        // A tap area as a rectangle in world units, given by its lower and upper corners, with the
        // station's path for the message.
        struct Area {
            std::string path;
            engine::Vec2 low, high;
        };
        std::vector<Area> areas;
        for (auto* station : kitchen->Find("Zones")->GetComponentsInChildren<KitchenElement>(true)) {
            engine::Node* node = station->GetNode();
            engine::Vec2 screen = engine::Camera::Main()->WorldToScreenPoint(node->Position()).XY();
            EXPECT_TRUE(screen.x > view.x && screen.x < view.x + view.width && screen.y > view.y &&
                        screen.y < view.y + view.height)
                << node->Path();
            auto* area = node->GetComponent<engine::HitArea2D>();
            // A station without a tap area still has to be on the screen but cannot cover another.
            if (!area) continue;
            // The rectangle reaches half the size to each side of the centre: a width of 1.2
            // around x -3 gives -3.6 to -2.4.
            engine::Vec2 centre = node->Position().XY() + area->offset;
            areas.push_back({node->Path(), centre - area->size * 0.5f, centre + area->size * 0.5f});
        }
        // Expects at least as many tap areas as zones, so the comparison below cannot pass on an
        // empty list.
        EXPECT_GE(areas.size(), place->zones.size());
        for (size_t a = 0; a < areas.size(); ++a) {
            // Starts after a, so each pair is compared once and no area is compared with itself.
            for (size_t b = a + 1; b < areas.size(); ++b) {
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching edges count as apart: -3.6 to -2.4 and -2.4 to -1.2 do not cover each
                // other.
                bool apart = areas[a].high.x <= areas[b].low.x || areas[b].high.x <= areas[a].low.x ||
                             areas[a].high.y <= areas[b].low.y || areas[b].high.y <= areas[a].low.y;
                EXPECT_TRUE(apart) << areas[a].path << " covers " << areas[b].path;
            }
        }
    });
}

// Every kitchen's order icons draw their dish as the zone's first plate lays it (a drink as its glass full): the same
// pictures, each at its place on the plate, scaled together so that the whole plate fits the icon's place.
TEST_F(KitchenSceneTest, EveryOrderIconLaysItsDishAsTheKitchensPlate) {
    // Gives the renderer of the lowest level's picture, or null when a link on the way is missing,
    // so the caller can check the result once.
    auto first = [](const engine::Ref<KitchenElementLevel>& pictures) -> engine::SpriteRenderer* {
        if (!pictures || pictures->elementLevels.empty() || !pictures->elementLevels.front()) return nullptr;
        return pictures->elementLevels.front()->GetComponent<engine::SpriteRenderer>();
    };
    ForEachOpenKitchen([&](const RestaurantSO&, engine::Node* kitchen) {
        auto* manager = kitchen ? kitchen->GetComponent<GameManager>() : nullptr;
        ASSERT_NE(manager, nullptr);
        for (size_t z = 0; z < manager->zones.size(); ++z) {
            Zone* zone = manager->zones[z];
            // Zone z and icon template z belong together, so both must exist before they are
            // compared.
            ASSERT_TRUE(zone && !zone->plates.empty() && z < manager->customerMenuPlates.size());
            SCOPED_TRACE(zone->GetNode()->Name());
            // A copy, as the level's pools make them.
            engine::Node* copy = engine::Instantiate(*manager->customerMenuPlates[z]->GetNode());
            auto* icon = copy->GetComponent<CustomerMenuPlate>();
            const Plate* station = zone->plates.front().Get();
            // A drink is a plate too and is told apart by its type, because its ingredients are
            // pictures of one glass and not parts of a dish.
            const bool drink = dynamic_cast<const Drink*>(station) != nullptr;
            engine::SpriteRenderer* iconPlate = first(icon->dish);
            engine::SpriteRenderer* stationPlate = first(station->plate);
            ASSERT_TRUE(iconPlate && stationPlate);
            EXPECT_EQ(iconPlate->sprite, stationPlate->sprite);
            // The one factor that the whole icon must keep to. A plate 1.2 wide drawn 0.6 wide
            // gives 0.5, so a topping 0.4 wide must be 0.2 wide on the icon and half as far from
            // the centre.
            const float scale = iconPlate->size.x / stationPlate->size.x;
            // A drink's icon shows one picture, which is compared with the last of the glass's
            // pictures, the full one.
            const size_t count = drink ? 1 : station->ingredients.size();
            ASSERT_GE(icon->plateElements.size(), count);
            for (size_t i = 0; i < count; ++i) {
                const engine::Ref<KitchenElementLevel>& own =
                    drink ? station->ingredients.back() : station->ingredients[i];
                engine::SpriteRenderer* picture = first(engine::Ref<KitchenElementLevel>(icon->plateElements[i]));
                engine::SpriteRenderer* stationPicture = first(own);
                ASSERT_TRUE(picture && stationPicture) << i;
                EXPECT_EQ(picture->sprite, stationPicture->sprite) << i;
                EXPECT_NEAR(picture->size.x, stationPicture->size.x * scale, 1e-4f) << i;
                // From the plate's centre.
                const engine::Vec3 at =
                    icon->plateElements[i]->GetNode()->LocalPosition() - icon->dish->GetNode()->LocalPosition();
                // Both places are measured from their own plate, so where the icon and the station
                // stand does not matter.
                const engine::Vec3 stationAt =
                    own->GetNode()->LocalPosition() - station->plate->GetNode()->LocalPosition();
                EXPECT_NEAR(at.x, stationAt.x * scale, 1e-4f) << i;
                EXPECT_NEAR(at.y, stationAt.y * scale, 1e-4f) << i;
                // The distance from the centre plus half the picture's width must stay within half
                // the icon, with a small allowance for rounding; the next line does the same for
                // the height.
                EXPECT_LE(std::abs(at.x) + picture->size.x / 2, CustomerMenuPlate::kIconSize / 2 + 1e-4f) << i;
                EXPECT_LE(std::abs(at.y) + picture->size.y / 2, CustomerMenuPlate::kIconSize / 2 + 1e-4f) << i;
                // Icons and stations may start from different drawing orders, so the distance from
                // the plate's order is compared: what lies over what must be the same.
                EXPECT_EQ(picture->sortingOrder - iconPlate->sortingOrder,
                          stationPicture->sortingOrder - stationPlate->sortingOrder)
                    << i;
            }
            // Removes the copy before the next zone's turn.
            engine::DestroyImmediate(copy);
        }
    });
}

// A broken description is refused with the others still registered; files that are no description are skipped.
TEST_F(KitchenSceneTest, BrokenKitchenDescriptionIsRefusedWhileTheOthersRegister) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(::testing::TempDir()) / "kitchen_scene_register";
    // Clears what an earlier run may have left, so the folder holds just the files written here.
    fs::remove_all(folder);
    fs::create_directories(folder / "scenes");
    // The content root is moved to this folder below, so the animations the scenes use have to be
    // there as well.
    fs::copy(GameContentFolder() / "animation", folder / "animation", fs::copy_options::recursive);
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(folder / "scenes" / name) << text; };
    // Read while the content root still points to the game's own content.
    auto first = nlohmann::json::parse(*engine::Resources::LoadText(KitchenScene::kRestaurant1File));
    // SetUp has already registered the real kitchen under its own name, so just a new name can
    // show that this registration worked.
    first["name"] = "FirstCopy";
    write("a.json", first.dump());
    // This text breaks off in the middle, so it cannot be parsed, while the next file parses but
    // has no name.
    write("b.json", "{\"name\": ");
    write("c.json", R"({"about": "no name"})");
    write("README.md", "# not a scene");
    engine::Resources::SetContentRoot(folder);
    // The result is false as soon as one description is refused, although the good one is
    // registered, as the next check shows.
    EXPECT_FALSE(KitchenScene::RegisterKitchenScenes());
    EXPECT_TRUE(engine::SceneManager::IsRegistered("FirstCopy"));
    fs::remove_all(folder / "scenes");
    // With no scenes folder at all the registration reports failure as well.
    EXPECT_FALSE(KitchenScene::RegisterKitchenScenes());
    fs::remove_all(folder);
}

}  // namespace
