// Loading, linking and checking all of the game's content from content/ (start-up cost).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/content/content_database.h"
#include "data/content/game_content.h"
#include "platform/device/log.h"

namespace {

std::filesystem::path ContentFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

void BM_LoadGameContent(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    for (auto _ : state) {
        ContentDatabase db;
        bool ok = LoadGameContent(db, ContentFolder());
        if (!ok) state.SkipWithError("content refused");
        benchmark::DoNotOptimize(db.Count());
    }
}
BENCHMARK(BM_LoadGameContent)->Unit(benchmark::kMillisecond);

}  // namespace
