#pragma once
// Kitchen stations on the real content (the donut café's dishes and tools, the game settings, the timers' and the
// stations' animation content), built in code the way the kitchen scene builds them: world nodes with hit areas
// seen through a main camera, taps through PointerInput and the input dispatcher at the station's screen point.
// Each case stands the player in the donut café at a level index and can set upgrade levels before the set-up.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_controller.h"
#include "data/content/game_settings_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/timers/overcook_timer.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_sounds.h"
#include "kitchen/scene/timer_templates.h"
#include "kitchen/stations/zones/zone.h"
#include "data/content/zone_data_so.h"
#include "platform/engine/animation_library.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/camera.h"
#include "platform/ui/hit_area_2d.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/pointer_input.h"
#include "support/game_content_fixture.h"

// Frames a station count of `seconds` takes at the test's frame length: the count adds one frame's share per step.
inline int StepsToFill(float seconds) {
    const float delta = static_cast<float>(1.0 / 60.0);
    float lerp = 0;
    int steps = 0;
    while (lerp < 1) {
        lerp += delta * (1 / seconds);
        ++steps;
    }
    return steps;
}

class StationTest : public GameContentTest {
public:
    // The donut café's egg zone as the scene lays it out: plates, a cooker zone of pans, the egg's cooker button and
    // the four ingredient buttons.
    struct EggKitchen {
        Zone* zone = nullptr;
        CookerZone* pans = nullptr;
        std::vector<Cooker*> cookers;
        std::vector<engine::Node*> padlocks;
        CookerButton* eggButton = nullptr;
        std::vector<IngredientButton*> buttons;  // cheese, bacon, bread, avocado
        std::vector<Plate*> plates;
    };

    void SetUp() override {
        previousContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(GameContentFolder());
        LoadGameFolder();
        ASSERT_TRUE(LoadTimerAnimations(animations));
        ASSERT_TRUE(animations.LoadFile("animation/stations.json"));
        StartPlayer();
        controller->gameSettings = db.All<GameSettingsSO>().front();
        EnterRestaurant(0, 0, 0);
        engine::Node* cameraNode = engine::Node::Create("Main Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographicSize = 8;
        dispatcher = engine::Node::Create("InputDispatcher")->AddComponent<engine::InputDispatcher>();
        kitchen = engine::Node::Create("Kitchen");
        sounds += StationSounds::OnStationSound.Add([this](StationSound s) { played.push_back(s); });
        Frames(1);
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousContentRoot);
        EngineTest::TearDown();
    }

    template <class T>
    T* Asset(const std::string& name) {
        T* asset = db.Get<T>(name);
        EXPECT_NE(asset, nullptr) << name;
        return asset;
    }
    IngredientSO* Ingredient(const std::string& name) { return Asset<IngredientSO>("DonutCafe." + name); }
    ToolSO* Tool(const std::string& name) { return Asset<ToolSO>("DonutCafe." + name); }
    ZoneDataSO* EggZoneData() { return Asset<ZoneDataSO>("DonutCafe.EggZone"); }
    ZoneDataSO* JuiceZoneData() { return Asset<ZoneDataSO>("DonutCafe.JuiceZone"); }

    // A picture set with one entry per upgrade level.
    static KitchenElementLevel* AddLevels(engine::Node* parent, const std::string& name, int levels = 4) {
        engine::Node* node = parent->AddChild(name);
        auto* pictures = node->AddComponent<KitchenElementLevel>();
        for (int i = 0; i < levels; ++i) pictures->elementLevels.emplace_back(node->AddChild("L" + std::to_string(i)));
        return pictures;
    }
    engine::Animator* AddAnimator(engine::Node* node, const std::string& controllerName) {
        auto controllerAsset = animations.Controller(controllerName);
        EXPECT_TRUE(controllerAsset) << controllerName;
        return node->AddComponent<engine::Animator>(std::move(controllerAsset));
    }
    static void AddHitArea(engine::Node* node, engine::Vec3 at, float size, int order = 0) {
        node->SetLocalPosition(at);
        auto* area = node->AddComponent<engine::HitArea2D>();
        area->size = {size, size};
        area->sortingOrder = order;
    }

    // A detached cooker of kind T with its timers, pictures, markers and particles.
    template <class T = Cooker>
    std::unique_ptr<engine::Node> BuildCooker(const std::string& name, engine::Vec3 at, bool withOvercook = true) {
        auto node = std::make_unique<engine::Node>(name);
        AddHitArea(node.get(), at, 1.2f);
        AddAnimator(node.get(), "Station");
        auto* cooker = node->AddComponent<T>();
        cooker->cooker = AddLevels(node.get(), "Body");
        cooker->emptyCooker = AddLevels(node.get(), "Empty");
        cooker->cookingCooker = AddLevels(node.get(), "Cooking");
        cooker->cookedCooker = AddLevels(node.get(), "Cooked");
        cooker->burnCooker = AddLevels(node.get(), "Burnt");
        cooker->cookTimer = engine::Instantiate(BuildCookTimer(animations), node.get())->template GetComponent<Timer>();
        if (withOvercook) {
            cooker->overcookTimer =
                engine::Instantiate(BuildOvercookTimer(animations), node.get())->template GetComponent<Timer>();
        }
        engine::Node* instant = node->AddChild("InstantCook");
        cooker->instantCook = instant;
        engine::Node* marker = node->AddChild("NoBurn");
        cooker->noBurn = AddAnimator(marker, "NoBurnMarker");
        engine::Node* smoke = node->AddChild("CookParticles");
        cooker->cookParticleSystems.emplace_back(smoke->AddComponent<engine::ParticleSystem>(1.0f, true));
        engine::Node* fire = node->AddChild("BurnParticles");
        cooker->overcookParticleSystems.emplace_back(fire->AddComponent<engine::ParticleSystem>(1.0f, true));
        return node;
    }
    // A detached plate with one picture set per ingredient of a dish of `ingredientCount`.
    template <class T = Plate>
    std::unique_ptr<engine::Node> BuildPlate(const std::string& name, engine::Vec3 at, size_t ingredientCount) {
        auto node = std::make_unique<engine::Node>(name);
        AddHitArea(node.get(), at, 1.2f);
        AddAnimator(node.get(), "Station");
        auto* plate = node->AddComponent<T>();
        plate->plate = AddLevels(node.get(), "Plate");
        for (size_t i = 0; i < ingredientCount; ++i) {
            plate->ingredients.emplace_back(AddLevels(node.get(), "Ingredient" + std::to_string(i)));
        }
        return node;
    }
    template <class T>
    std::unique_ptr<engine::Node> BuildButton(const std::string& name, engine::Vec3 at) {
        auto node = std::make_unique<engine::Node>(name);
        AddHitArea(node.get(), at, 1.0f);
        AddAnimator(node.get(), "Station");
        auto* button = node->AddComponent<T>();
        button->kitchenElementLevel = AddLevels(node.get(), "Picture");
        return node;
    }

    // Builds the egg zone with `cookers` pans and `plates` plates, puts it in the scene and sets it up with the
    // donut café's egg zone at the current level and upgrade levels.
    EggKitchen MakeEggKitchen(int cookers = 3, int plates = 4, bool init = true) {
        EggKitchen k;
        auto root = std::make_unique<engine::Node>("EggZone");
        k.zone = root->AddComponent<Zone>();
        engine::Node* pansNode = root->AddChild("Pans");
        k.pans = pansNode->AddComponent<CookerZone>();
        for (int i = 0; i < cookers; ++i) {
            engine::Vec3 at{-3.3f + 1.6f * static_cast<float>(i), -1, 0};
            auto* cooker =
                engine::Instantiate(BuildCooker("Pan" + std::to_string(i), at), pansNode)->GetComponent<Cooker>();
            k.cookers.push_back(cooker);
            k.pans->cookers.emplace_back(cooker);
            engine::Node* padlock = pansNode->AddChild("Padlock" + std::to_string(i));
            padlock->SetLocalPosition(at);
            k.padlocks.push_back(padlock);
            k.pans->padlocks.emplace_back(padlock);
        }
        k.zone->cookerZones.emplace_back(k.pans);
        k.eggButton = engine::Instantiate(BuildButton<CookerButton>("EggButton", {-1.7f, -3.3f, 0}), root.get())
                          ->GetComponent<CookerButton>();
        k.zone->cookerButtons.emplace_back(k.eggButton);
        const char* names[] = {"CheeseButton", "BaconButton", "BreadButton", "AvocadoButton"};
        for (int j = 0; j < 4; ++j) {
            engine::Vec3 at{-3.6f + 1.3f * static_cast<float>(j), -5.4f, 0};
            auto* button = engine::Instantiate(BuildButton<IngredientButton>(names[j], at), root.get())
                               ->GetComponent<IngredientButton>();
            button->extraAnimation = button->GetNode()->AddChild("Extra");
            k.buttons.push_back(button);
            k.zone->ingredientButtons.emplace_back(button);
        }
        for (int i = 0; i < plates; ++i) {
            engine::Vec3 at{-3.6f + 1.4f * static_cast<float>(i), 1.5f, 0};
            auto* plate =
                engine::Instantiate(BuildPlate("Plate" + std::to_string(i), at, 5), root.get())->GetComponent<Plate>();
            k.plates.push_back(plate);
            k.zone->plates.emplace_back(plate);
        }
        engine::Instantiate(std::move(root), kitchen);
        if (init) k.zone->InitZone(EggZoneData());
        return k;
    }

    // World taps: the pointer goes down on the station's hit area in one frame and up in the next.
    engine::Vec2 ScreenPointOf(const engine::Component* station) const {
        const engine::Node* node = station->GetNode();
        auto* area = node->GetComponent<engine::HitArea2D>();
        engine::Vec3 world = area ? node->TransformPoint(area->offset) : node->Position();
        return camera->WorldToScreenPoint(world).XY();
    }
    // The press alone, in the next frame; returns that frame's number.
    int64_t Press(const engine::Component* station) {
        pointer = ScreenPointOf(station);
        engine::PointerInput::Down(pointer);
        Frames(1);
        return engine::Time::FrameCount();
    }
    void Release() {
        engine::PointerInput::Up(pointer);
        Frames(1);
    }
    // Press and release; returns the press frame.
    int64_t Tap(const engine::Component* station) {
        int64_t frame = Press(station);
        Release();
        return frame;
    }
    int Count(StationSound sound) const {
        int n = 0;
        for (StationSound s : played) n += s == sound ? 1 : 0;
        return n;
    }
    // Steps frames until the condition holds (at most `limit`); the frame it first held, or -1.
    template <class F>
    int64_t FrameWhen(F condition, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return engine::Time::FrameCount();
            Frames(1);
        }
        return condition() ? engine::Time::FrameCount() : -1;
    }

    std::filesystem::path previousContentRoot;
    engine::AnimationLibrary animations;
    engine::Camera* camera = nullptr;
    engine::InputDispatcher* dispatcher = nullptr;
    engine::Node* kitchen = nullptr;
    engine::Vec2 pointer;
    engine::SubscriptionSet sounds;
    std::vector<StationSound> played;
};
