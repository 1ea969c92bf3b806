// One local save of a player record with every world's progress filled: the record serialised into its four
// documents and each written to its encrypted slot (atomic writes, synced to the disk as by default, once for the
// four, and not), the save key already derived as it is after the first save of a session. Beside it what the
// saving frame itself pays (the writer thread does the rest) and serialising alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "data/content/game_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/data_manager.h"
#include "data/save/player_documents.h"
#include "data/save/serializable_progress_data.h"
#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"
#include "platform/device/save_slots.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWorlds = 4;
constexpr int kRestaurantsPerWorld = 8;
constexpr int kLevelsPerRestaurant = 40;
constexpr int kZonesPerRestaurant = 4;

// A player who has played far into every world: stars, attempts and upgrades everywhere.
SerializablePlayerProgressData BigProgress() {
    SerializablePlayerProgressData progress;
    progress.w.emplace();
    for (int w = 0; w < kWorlds; ++w) {
        SerializableWorldData world;
        world.c = 125000 + w * 731;
        for (int r = 0; r < kRestaurantsPerWorld; ++r) {
            SerializableRestaurantData restaurant;
            for (int z = 0; z < kZonesPerRestaurant; ++z) {
                SerializableZoneData zone;
                zone.p.t = (r + z) % 4;
                zone.p.i = {z % 3, (z + 1) % 4, (r + 2) % 4, 1, 2};
                zone.t = {r % 4, (r + z) % 3, 2};
                restaurant.z.push_back(zone);
            }
            for (int l = 0; l < kLevelsPerRestaurant; ++l) {
                restaurant.d.push_back((l * 7 + r) % 4);
                restaurant.a.push_back((l * 13 + w) % 9);
            }
            restaurant.u = r % 2;
            restaurant.f = {r % kLevelsPerRestaurant, 1};
            restaurant.r = 2;
            world.r.push_back(restaurant);
        }
        world.w = w < kWorlds - 1 ? 1 : 0;
        progress.w->push_back(world);
    }
    return progress;
}

// The root, its save manager with the big record, and a private data folder, for one benchmark.
class SaveBench {
public:
    explicit SaveBench(benchmark::State& state) : folder(MakeFolder()), dir(folder) {
        Log::SetConsoleEcho(false);
        if (!LoadGameContent(db, fs::path(__FILE__).parent_path().parent_path() / "content")) {
            state.SkipWithError("the game's content did not load");
            return;
        }
        controller = engine::Node::Create("GameController")->AddComponent<GameController>();
        controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
        manager = std::make_unique<DataManager>(*controller);
        manager->PlayerData()->progress =
            std::make_unique<PlayerProgressData>(BigProgress(), controller->worldSettings);
        manager->AllowSave(true);
    }
    ~SaveBench() {
        manager.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    bool Ready() const { return manager != nullptr; }
    const GameSettingsSO& Settings() const { return *controller->gameSettings; }

    std::unique_ptr<DataManager> manager;

private:
    static fs::path MakeFolder() {
        std::string path = (fs::temp_directory_path() / "cookgame-bench-XXXXXX").string();
        return mkdtemp(path.data()) ? fs::path(path) : fs::temp_directory_path();
    }

    fs::path folder;
    DataDirectory::ScopedOverride dir;
    engine::Engine engine;
    ContentDatabase db;
    GameController* controller = nullptr;
};

void BM_SaveManagerLocalSave(benchmark::State& state) {
    AppConfig::ScopedOverride sync("save_sync_to_disk", static_cast<int>(state.range(0)));
    SaveBench bench(state);
    if (!bench.Ready()) return;
    LogCapture log;
    bench.manager->LocalSave();  // the writer joins the key's worker: nothing is derived later
    bench.manager->FlushSaves();
    for (auto _ : state) {
        bench.manager->LocalSave();
        bench.manager->FlushSaves();
    }
    for (const auto& line : log.Lines()) {
        if (line.level == LogLevel::Error) {
            state.SkipWithError(line.text.c_str());
            return;
        }
    }
    auto documents = PlayerDocuments::Of(*bench.manager->PlayerData(), true, "1.0.0");
    state.counters["progress_bytes"] = static_cast<double>(documents.progress.size());
}

// What a frame that saves pays: the documents handed to the writer, whose write to the disk is waited for out of
// the timing.
void BM_SaveManagerLocalSaveOnTheFrame(benchmark::State& state) {
    SaveBench bench(state);
    if (!bench.Ready()) return;
    bench.manager->LocalSave();
    bench.manager->FlushSaves();
    for (auto _ : state) {
        bench.manager->LocalSave();
        state.PauseTiming();
        bench.manager->FlushSaves();
        state.ResumeTiming();
    }
}

void BM_SaveManagerSerialise(benchmark::State& state) {
    SaveBench bench(state);
    if (!bench.Ready()) return;
    for (auto _ : state) {
        auto documents = PlayerDocuments::Of(*bench.manager->PlayerData(), true, "1.0.0");
        benchmark::DoNotOptimize(documents);
    }
}

BENCHMARK(BM_SaveManagerLocalSave)
    ->ArgName("sync")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);
// A fixed count: each iteration also waits for the disk out of the timing, which the run-time estimate ignores.
BENCHMARK(BM_SaveManagerLocalSaveOnTheFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveManagerSerialise)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
