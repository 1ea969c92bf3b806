// Frames of the donut café's hardest level in its own kitchen scene, played by the kitchen bot through pointer
// presses: the level's cost per frame with every station, timer and picture live, plus the bot's reading and
// choosing. Compare its fps with the busy kitchen of level_bench.cpp (a kitchen built in code, without stations) and
// with the same scene whose orders are sold by code.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/level_difficulty_so.h"
#include "debug/kitchen_bot.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_scene.h"
#include "kitchen/stations/plates/plate.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "support/test_kitchen.h"

namespace {

std::filesystem::path ContentFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

// The root controller and the content of a player standing at the donut café's hardest level, its kitchen scene
// registered; false (the benchmark skipped) when the content lacks something.
struct HardestLevel {
    ContentDatabase db;
    GameController* root = nullptr;

    bool Prepare(benchmark::State& state) {
        Log::SetConsoleEcho(false);
        engine::Random::SeedAll(7);
        engine::Resources::SetContentRoot(ContentFolder());
        if (!LoadGameContent(db, ContentFolder())) {
            state.SkipWithError("content refused");
            return false;
        }
        auto* level = db.Get<LevelDifficultySO>("DonutCafe.Level12.D3");
        root = level ? test_kitchen::StandAtLevel(db, level, 11) : nullptr;
        if (!root || !KitchenScene::RegisterKitchenScenes()) {
            state.SkipWithError("level not prepared");
            return false;
        }
        return true;
    }
};

// The bot plays the level again and again; a play that is decided or waits on a window is replaced (not measured).
void BM_BotPlaysHardestLevel(benchmark::State& state) {
    engine::Engine engine;
    engine.SetClockStart(1000);
    HardestLevel setup;
    if (!setup.Prepare(state)) return;
    GameManager* manager = nullptr;
    KitchenBot* bot = nullptr;
    auto open = [&] {
        engine::SceneManager::LoadScene("Restaurant1");
        engine.Step(1.0 / 60);
        manager = GameManager::Instance.Get();
        bot = engine::Node::Create("KitchenBot")->AddComponent<KitchenBot>();
    };
    open();

    int64_t frames = 0;
    int64_t levels = 1;
    int64_t won = 0;
    int64_t presses = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        ++frames;
        if (manager->LevelEnded() || engine::Time::TimeScale() == 0) {
            state.PauseTiming();
            won += manager->IsGameWin() ? 1 : 0;
            presses += bot->Presses();
            open();
            ++levels;
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["won"] = static_cast<double>(won);
    state.counters["presses"] = static_cast<double>(presses + bot->Presses());
}
BENCHMARK(BM_BotPlaysHardestLevel)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The same scene and level with every order sold by code the moment it shows, as level_bench.cpp does: the scene's
// own cost, against which the bot's share shows.
void BM_HardestLevelSoldByCode(benchmark::State& state) {
    engine::Engine engine;
    engine.SetClockStart(1000);
    HardestLevel setup;
    if (!setup.Prepare(state)) return;
    GameManager* manager = nullptr;
    Plate* plate = nullptr;
    auto open = [&] {
        engine::SceneManager::LoadScene("Restaurant1");
        engine.Step(1.0 / 60);
        manager = GameManager::Instance.Get();
        plate = engine::SceneManager::ActiveScene().Find("Kitchen")->AddChild("Plate")->AddComponent<Plate>();
    };
    open();

    int64_t frames = 0;
    int64_t levels = 1;
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        test_kitchen::ServeOne(*manager, *plate, *setup.root->currentRestaurant);
        ++frames;
        if (manager->LevelEnded() || engine::Time::TimeScale() == 0) {
            state.PauseTiming();
            open();
            ++levels;
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_HardestLevelSoldByCode)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
