// One software-rendered frame of a busy kitchen at 720 x 1280: a background, customers with order
// bubbles and patience rings, cookers with radial timers, plates with food, ingredient buttons, a top
// bar and about forty texts (one of them, the level clock, changes every frame); and the same for the
// donut cafe's own kitchen scene in a late level, every seat taken and every station busy (also at 1440 x 2560).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/cookers/cooker.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_kitchen.h"

using namespace engine;

namespace {

struct Kitchen {
    std::vector<Image*> timers;
    std::vector<Node*> popup;
    Text* clock = nullptr;
    int images = 0;
    int texts = 0;
};

Image* AddImage(Kitchen& k, Node* parent, std::string sprite, Vec2 centre, Vec2 size, Color color = Color::White()) {
    auto* rt = RectTransform::Create(sprite, parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    auto* image = rt->GetNode()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    ++k.images;
    return image;
}

Text* AddText(Kitchen& k, Node* parent, std::string text, Vec2 centre, Vec2 size, float fontSize) {
    auto* rt = RectTransform::Create("Text", parent);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    auto* t = rt->GetNode()->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    ++k.texts;
    return t;
}

Kitchen BuildKitchen() {
    Kitchen k;
    Node* c = Node::Create("Canvas")->AddComponent<Canvas>()->GetNode();
    AddImage(k, c, "", {360, 640}, {720, 1280}, {0.96f, 0.9f, 0.8f, 1});  // the kitchen floor
    AddImage(k, c, "UI/Panel", {360, 920}, {720, 560}, {0.85f, 0.75f, 0.6f, 1});

    static const char* kMoods[] = {"Customer/Happy", "Customer/Neutral", "Customer/Angry", "Customer/Leaving"};
    static const char* kFood[] = {"Ingredient/Egg", "UI/Icon/Cake", "Cooker/Pan/Cooked"};
    for (int i = 0; i < 6; ++i) {
        float x = 70 + i * 116.0f;
        AddImage(k, c, kMoods[i % 4], {x, 1000}, {110, 110});
        AddImage(k, c, "UI/Panel", {x, 1120}, {108, 120});
        for (int j = 0; j < 3; ++j) AddImage(k, c, kFood[(i + j) % 3], {x, 1080 + j * 36.0f}, {34, 34});
        AddImage(k, c, "UI/Ring/Back", {x + 40, 960}, {44, 44});
        Image* patience = AddImage(k, c, "UI/Ring", {x + 40, 960}, {44, 44}, {0.4f, 0.8f, 0.3f, 1});
        patience->fillMethod = FillMethod::Radial360;
        patience->fillOrigin = 2;
        k.timers.push_back(patience);
        AddText(k, c, "<color=#2F7D24>+" + std::to_string(10 + i) + "</color>", {x, 900}, {110, 40}, 26);
    }
    for (int i = 0; i < 8; ++i) {
        float x = 90 + (i % 4) * 180.0f, y = 600 + (i / 4) * 170.0f;
        AddImage(k, c, i % 3 == 2 ? "Cooker/Pan/Burnt" : "Cooker/Pan/Cooked", {x, y}, {150, 150});
        Image* timer = AddImage(k, c, "UI/Disc", {x + 55, y + 55}, {50, 50}, {0.9f, 0.6f, 0.1f, 1});
        timer->fillMethod = FillMethod::Radial360;
        timer->fillOrigin = 2;
        k.timers.push_back(timer);
        AddText(k, c, std::to_string(i + 1), {x, y - 60}, {60, 30}, 22);
    }
    for (int i = 0; i < 10; ++i) {
        float x = 72 + (i % 5) * 144.0f, y = 330 + (i / 5) * 130.0f;
        AddImage(k, c, "Plate", {x, y}, {120, 120});
        for (int j = 0; j < 3; ++j) AddImage(k, c, kFood[j], {x - 30 + j * 30.0f, y}, {44, 44});
        AddText(k, c, "x" + std::to_string(i % 3 + 1), {x + 40, y - 45}, {50, 30}, 22);
    }
    for (int i = 0; i < 12; ++i) {
        float x = 60 + (i % 6) * 120.0f, y = 70 + (i / 6) * 110.0f;
        AddImage(k, c, i % 2 ? "UI/Button/Yellow" : "UI/Button/Blue", {x, y}, {112, 100});
        AddImage(k, c, kFood[i % 3], {x, y + 6}, {60, 60});
        AddText(k, c, "Lv " + std::to_string(i % 4 + 1), {x, y - 34}, {100, 30}, 20);
    }
    for (int i = 0; i < 6; ++i) {
        float x = 60 + i * 120.0f;
        AddImage(k, c, "UI/Button/Round", {x, 1180 - 330}, {70, 70});
        AddImage(k, c, i % 2 ? "UI/Icon/Boost" : "UI/Icon/Clock", {x, 850}, {44, 44});
        AddImage(k, c, "UI/Icon/Like", {x + 28, 822}, {26, 26});
    }
    AddImage(k, c, "UI/Panel/Dark", {360, 1245}, {720, 70});
    for (int i = 0; i < 3; ++i) {
        float x = 90 + i * 200.0f;
        AddImage(k, c, "UI/Bar/Back", {x + 40, 1245}, {150, 44});
        AddImage(k, c, i == 0 ? "UI/Icon/Coin" : i == 1 ? "UI/Icon/Gem" : "UI/Icon/Heart", {x - 40, 1245}, {56, 56});
        AddText(k, c, i == 0 ? "12,450" : i == 1 ? "85" : "<b>5</b>", {x + 50, 1245}, {120, 40}, 30);
    }
    Image* goal = AddImage(k, c, "UI/Bar/Fill", {360, 1180}, {500, 36});
    goal->fillMethod = FillMethod::Horizontal;
    goal->SetFillAmount(0.6f);
    k.clock = AddText(k, c, "1:30", {650, 1180}, {120, 40}, 32);
    while (k.texts < 40) AddText(k, c, "Combo x" + std::to_string(k.texts), {360, 760 + k.texts * 2.0f}, {300, 30}, 18);
    return k;
}

std::shared_ptr<SpriteLibrary> GameSprites() {
    Resources::SetContentRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
    auto library = std::make_shared<SpriteLibrary>();
    library->LoadDefault();
    return library;
}

void BM_RenderBusyKitchenFrame(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    Engine engine;
    Kitchen kitchen = BuildKitchen();
    auto renderer = Renderer::CreateSoftware(720, 1280, GameSprites());
    engine.StepFrames(2);
    renderer->DrawFrame();  // pictures and texts rasterised once, as after the first frame of a level
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        float t = std::fmod(frame / 240.0f, 1.0f);
        for (Image* timer : kitchen.timers) timer->SetFillAmount(1 - t);
        kitchen.clock->text = std::to_string(frame / 60 / 60) + ":" + std::to_string(10 + frame / 60 % 50);
        renderer->DrawFrame();
    }
    state.counters["images"] = renderer->LastFrame().images;
    state.counters["texts"] = renderer->LastFrame().texts;
    state.counters["radial"] = renderer->LastFrame().radialFills;
}

// The first frame of a level: every picture and text of the kitchen rasterised.
void BM_RenderFirstKitchenFrame(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    Engine engine;
    BuildKitchen();
    auto sprites = GameSprites();
    engine.StepFrames(2);
    for (auto _ : state) {
        state.PauseTiming();
        auto renderer = Renderer::CreateSoftware(720, 1280, std::make_shared<SpriteLibrary>());
        renderer->Library().LoadDefault();
        state.ResumeTiming();
        renderer->DrawFrame();
    }
}
BENCHMARK(BM_RenderFirstKitchenFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same kitchen with a reward popup of 24 pictures and 6 texts growing in over 20 frames, again and
// again: pictures of a node whose scale is in flux come from stepped sizes instead of a new size a frame.
void BM_RenderKitchenWithPopupGrowingIn(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    Engine engine;
    Kitchen kitchen = BuildKitchen();
    Node* popup = RectTransform::Create("Popup", Canvas::RootCanvases().front()->GetNode())->GetNode();
    popup->GetComponent<RectTransform>()->SetSizeDelta({600, 600});
    popup->SetLocalPosition({360, 640, 0});
    AddImage(kitchen, popup, "UI/Panel", {300, 300}, {600, 600});
    for (int i = 0; i < 23; ++i) {
        static const char* kIcons[] = {"UI/Icon/Star", "UI/Icon/Coin", "UI/Icon/Gem", "UI/Icon/Gift"};
        AddImage(kitchen, popup, kIcons[i % 4], {60 + (i % 6) * 96.0f, 80 + (i / 6) * 120.0f}, {84, 84});
    }
    for (int i = 0; i < 6; ++i)
        AddText(kitchen, popup, "+" + std::to_string(i * 25), {60 + i * 96.0f, 560}, {90, 40}, 28);
    auto renderer = Renderer::CreateSoftware(720, 1280, GameSprites());
    engine.StepFrames(2);
    int frame = 0;
    for (auto _ : state) {
        float s = static_cast<float>(frame++ % 20 + 1) / 20;
        popup->SetLocalScale({s, s, 1});
        renderer->DrawFrame();
    }
}
BENCHMARK(BM_RenderKitchenWithPopupGrowingIn)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderBusyKitchenFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// The donut cafe's kitchen scene in its eleventh level: four customers seated with their orders and patience
// bars, three pans (frying, cooked, burnt) with their timers, plates filled, the juice bar pouring, the level
// interface. The game steps between frames off the clock; only the drawing is measured.
void BM_RenderRestaurant1BusyFrame(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    Engine engine;
    engine.SetClockStart(1000);
    Random::SeedAll(7);
    std::filesystem::path content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
    Resources::SetContentRoot(content);
    ContentDatabase db;
    if (!LoadGameContent(db, content) || !KitchenScene::RegisterKitchenScenes()) {
        state.SkipWithError("content refused");
        return;
    }
    auto* level = db.Get<LevelDifficultySO>("DonutCafe.Level11.D2");
    level->time = 1e6f;
    level->queueTime = 0.5f;
    level->levelStartTime = 0;
    level->customersWaitTime = 1e4f;
    GameController* root = test_kitchen::StandAtLevel(db, level, 10);
    if (!root) {
        state.SkipWithError("level not prepared");
        return;
    }
    auto renderer =
        Renderer::CreateSoftware(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), GameSprites());
    renderer->SetRetainFrames(state.range(2) != 0);
    SceneManager::LoadScene("Restaurant1");
    engine.Step(1.0 / 60);
    Scene& scene = SceneManager::ActiveScene();
    auto* manager = GameManager::Instance.Get();
    for (int i = 0; i < 1200 && manager && manager->EmptyQueuePosition() != -1; ++i) engine.Step(1.0 / 60);
    IngredientSO* egg = root->currentRestaurant->zones[0]->plate->ingredients[0];
    for (int i = 0; i < 3; ++i) {
        Node* pan = scene.Find("Kitchen/Zones/EggZone/Pans/Pan" + std::to_string(i));
        if (pan && pan->ActiveSelf()) pan->GetComponent<Cooker>()->EnableCooker(egg);
        for (int f = 0; f < 90; ++f) engine.Step(1.0 / 60);  // each pan a step further than the next
    }
    for (int i = 0; i < 4; ++i) {
        Node* plate = scene.Find("Kitchen/Zones/EggZone/Plate" + std::to_string(i));
        if (!plate || !plate->ActiveSelf()) continue;
        for (int j = 0; j <= i % 3; ++j)
            plate->GetComponent<Plate>()->AddIngredient(root->currentRestaurant->zones[0]->plate->ingredients[j]);
    }
    renderer->DrawFrame();
    double redrawn = 0, whole = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step(1.0 / 60);
        state.ResumeTiming();
        renderer->DrawFrame();
        redrawn += static_cast<double>(renderer->LastFrame().redrawnPixels);
        whole += renderer->LastFrame().fullRedraw ? 1 : 0;
        ++frames;
    }
    state.counters["sprites"] = renderer->LastFrame().sprites;
    state.counters["images"] = renderer->LastFrame().images;
    state.counters["texts"] = renderer->LastFrame().texts;
    state.counters["radial"] = renderer->LastFrame().radialFills;
    // The share of the output drawn a frame, and of the frames drawn whole.
    state.counters["redrawn%"] = 100.0 * redrawn / std::max(1.0, frames) /
                                 (static_cast<double>(state.range(0)) * static_cast<double>(state.range(1)));
    state.counters["whole%"] = 100.0 * whole / std::max(1.0, frames);
}
// At the usual headless size and at a large phone's 1440 x 2560; redrawing only what changed, and every frame whole.
BENCHMARK(BM_RenderRestaurant1BusyFrame)
    ->ArgNames({"width", "height", "retained"})
    ->Args({720, 1280, 1})
    ->Args({1440, 2560, 1})
    ->Args({720, 1280, 0})
    ->Args({1440, 2560, 0})
    ->Iterations(360)  // the same six seconds in every run, before a lesson darkens the kitchen
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {
// One full-screen background picture drawn anew (the first frame of every scene has one or two).
void BM_RasteriseBackground(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    auto library = GameSprites();
    library->SetCacheLimit(1);
    int size = 0;
    for (auto _ : state) {
        // Another size each time, so nothing comes from the cache.
        benchmark::DoNotOptimize(library->Get("Splash/Background", 540 + (++size % 2), 960));
    }
}
BENCHMARK(BM_RasteriseBackground)->Unit(benchmark::kMillisecond);

// The same picture as a scene's first frame draws it: held back with the frame's other new pictures and drawn in
// bands on a few threads.
void BM_RasteriseBackgroundInBands(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    auto library = GameSprites();
    library->SetCacheLimit(1);
    int size = 0;
    for (auto _ : state) {
        library->DeferMisses(true);
        library->Get("Splash/Background", 540 + (++size % 2), 960);
        library->DeferMisses(false);
        benchmark::DoNotOptimize(library->RasteriseDeferred());
    }
}
BENCHMARK(BM_RasteriseBackgroundInBands)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
