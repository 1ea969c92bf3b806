// One local save of a large player document, end to end (encrypt + atomic write), with the save key
// already derived as it is after the first save of a session: synced to the disk (the default) and not. And the
// derivation of the save key itself (600,000 rounds of HMAC-SHA256), ours beside OpenSSL's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <openssl/evp.h>

#include <filesystem>
#include <string>

#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "platform/device/log.h"
#include "platform/device/save_key.h"
#include "platform/device/save_slots.h"

namespace fs = std::filesystem;

namespace {

// About `bytes` of JSON-like text, shaped like a progress document.
std::string Document(std::size_t bytes) {
    std::string text = "{\"w\":[";
    for (int i = 0; text.size() < bytes; ++i) {
        text += "{\"r\":" + std::to_string(i % 7) + ",\"l\":" + std::to_string(i) +
                ",\"s\":[1,1,0],\"t\":" + std::to_string(1000 + i * 37) + ",\"d\":\"2024-05-0" + std::to_string(i % 9) +
                "T10:00:00Z\"},";
    }
    text.resize(bytes);
    return text;
}

void BM_SaveSlotsLocalSave(benchmark::State& state) {
    Log::SetConsoleEcho(false);
    std::string folder = (fs::temp_directory_path() / "cookgame-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        AppConfig::ScopedOverride sync("save_sync_to_disk", static_cast<int>(state.range(0)));
        DataDirectory::ScopedOverride dir(folder);
        const std::string document = Document(150 * 1024);
        if (!SaveSlots::PrepareKey()) {
            state.SkipWithError("the save key could not be derived");
        } else {
            for (auto _ : state) {
                if (!SaveSlots::Save("player", document)) {
                    state.SkipWithError("save failed");
                    break;
                }
            }
            state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.size()));
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

BENCHMARK(BM_SaveSlotsLocalSave)
    ->ArgName("sync")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

constexpr int kSaveKeyIterations = 600000;
constexpr std::string_view kBenchPassword = "#A PASSWORD OF THE SAME LENGTH#";
constexpr unsigned char kBenchSalt[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

void BM_SaveKeyDerive(benchmark::State& state) {
    SaveKey::Bytes key{};
    for (auto _ : state) {
        SaveKey::Derive(kBenchPassword, kBenchSalt, kSaveKeyIterations, key);
        benchmark::DoNotOptimize(key);
    }
}

void BM_SaveKeyDeriveOpenSsl(benchmark::State& state) {
    SaveKey::Bytes key{};
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(kBenchPassword.data(), static_cast<int>(kBenchPassword.size()), kBenchSalt, sizeof kBenchSalt,
                          kSaveKeyIterations, EVP_sha256(), static_cast<int>(key.size()), key.data());
        benchmark::DoNotOptimize(key);
    }
}

BENCHMARK(BM_SaveKeyDerive)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveKeyDeriveOpenSsl)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
