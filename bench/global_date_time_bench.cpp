// The game clock is read by every timer every frame: two stored numbers and the real time since, no allocation.
#include <benchmark/benchmark.h>

#include "core/global_date_time.h"

static void BM_GameClockRead(benchmark::State& state) {
    GlobalDateTime clock;
    for (auto _ : state) benchmark::DoNotOptimize(clock.GetGlobalDateTime());
}
BENCHMARK(BM_GameClockRead);
