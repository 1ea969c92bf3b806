// Screens look texts up at display time: parsing the shipped-size table once, then one lookup per text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/localization.h"

namespace {

std::string Table(int keys) {
    std::string text = "Key,English,French,German,Japanese,Portuguese,Russian,Spanish\r\n";
    for (int i = 0; i < keys; ++i) {
        std::string key = "Label.Key" + std::to_string(i);
        text += key + ",\"Text, number " + std::to_string(i) + "\",fr,de,ja,pt,ru,es\r\n";
    }
    return text;
}

}  // namespace

static void BM_LocalizationParse(benchmark::State& state) {
    std::string text = Table(static_cast<int>(state.range(0)));
    for (auto _ : state) Localization::Parse(text);
}
BENCHMARK(BM_LocalizationParse)->Arg(200);

static void BM_LocalizationLookup(benchmark::State& state) {
    Localization::Parse(Table(200));
    for (auto _ : state) benchmark::DoNotOptimize(Localization::GetString("Label.Key150"));
}
BENCHMARK(BM_LocalizationLookup);
