// Frames of a headless kitchen level with every seat busy, plates sold as soon as orders show (the level's own
// cost per frame: spawning, walking, patience bars, bubbles, icon flights, check marks, combos, scoring).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/level_difficulty_so.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "support/test_kitchen.h"

// Every allocation of this binary is counted on the thread that makes it, so the kitchen frame can report how many it
// makes (a thread's own counter: no atomic on the allocation path of the other benchmarks).
namespace {
thread_local uint64_t allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

std::filesystem::path ContentFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void RunBusyKitchen(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    engine::Engine engine;
    engine.SetClockStart(1000);
    engine::Random::SeedAll(7);
    engine::Resources::SetContentRoot(ContentFolder());
    // As the game does at launch: the sprite sizes are read before any level, not in a measured frame.
    engine::Image::PreloadNaturalSizes();
    ContentDatabase db;
    if (!LoadGameContent(db, ContentFolder())) {
        state.SkipWithError("content refused");
        return;
    }
    // The last timed level of the donut café, four seats, kept open and crowded for as long as the benchmark runs.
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
    test_kitchen::RegisterScene("BenchKitchen", root->currentRestaurant, 4, 4);
    GameManager* manager = nullptr;
    Plate* plate = nullptr;
    // A new level in the same kitchen, its seats filled before measuring.
    auto open = [&] {
        engine::SceneManager::LoadScene("BenchKitchen");
        engine.Step(1.0 / 60);
        engine::Node* kitchen = engine::SceneManager::ActiveScene().Find("Kitchen");
        plate = kitchen->AddChild("Plate")->AddComponent<Plate>();
        manager = GameManager::Instance.Get();
        for (int i = 0; i < 600 && manager->EmptyQueuePosition() != -1; ++i) engine.Step(1.0 / 60);
    };
    open();

    int64_t frames = 0;
    int64_t sold = 0;
    int64_t levels = 1;
    int64_t seated = 0;
    uint64_t allocated = 0;
    for (auto _ : state) {
        const uint64_t allocationsBefore = allocations;
        engine.Step(1.0 / 60);
        if (test_kitchen::ServeOne(*manager, *plate, *root->currentRestaurant)) ++sold;
        ++frames;
        allocated += allocations - allocationsBefore;
        for (engine::Node* seat : manager->customerHolder) seated += seat->ChildCount();
        if (manager->queueCount >= 99 || manager->LevelEnded()) {
            // Its 99 orders are spent: the next level (not measured).
            state.PauseTiming();
            open();
            ++levels;
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["plates"] = static_cast<double>(sold);
    state.counters["levels"] = static_cast<double>(levels);
    // Heap allocations per measured frame, the serving included.
    state.counters["allocs"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    // Share of the four seats taken, over the frames measured.
    state.counters["seatsTaken"] = frames ? static_cast<double>(seated) / (4.0 * static_cast<double>(frames)) : 0;
}

void BM_BusyKitchenFrame(benchmark::State& state) {
    RunBusyKitchen(state);
}
BENCHMARK(BM_BusyKitchenFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The same frames, a fixed number of them, for instruction counts that compare across builds (under callgrind a
// timed run measures as many frames as its speed allows, and the share of a level's early frames changes with it).
void BM_CountedKitchenFrames(benchmark::State& state) {
    RunBusyKitchen(state);
}
BENCHMARK(BM_CountedKitchenFrames)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
