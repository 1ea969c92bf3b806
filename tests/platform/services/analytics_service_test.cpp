// The desktop analytics: one JSON line per event in the data directory, and a dependency answer that comes
// from another thread.
#include "platform/services/analytics_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>

#include <nlohmann/json.hpp>

#include "platform/device/data_directory.h"

namespace {

// Writes events through LocalAnalyticsService into a temporary data directory and reads the file
// back as JSON, one object per line. The tests also cover the permissions of that file and the
// thread on which the dependency check answers. Each test overrides the data directory before
// creating the service, so the default file lies in the override.
TEST(LocalAnalyticsServiceTest, AppendsEachEventAsOneJsonLineWithTypedParameters) {
    DataDirectory::ScopedOverride dir;
    {
        LocalAnalyticsService analytics;
        // The value types matter: -1.0 has to stay a float in the file although it is a whole
        // number, and the int64_t has to stay an integer.
        analytics.LogEvent("InitDiagnostics", {{"stage", "init_flow"}, {"duration", -1.0}, {"count", int64_t{3}}});
        analytics.LogEvent("FillHearts", {});
        analytics.SetUserProperty("Payer", "False");
    }
    std::ifstream in(LocalAnalyticsService::DefaultFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // The user property takes a line of its own after the two events.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "InitDiagnostics");
    EXPECT_EQ(lines[0]["params"]["stage"], "init_flow");
    EXPECT_TRUE(lines[0]["params"]["duration"].is_number_float());
    EXPECT_TRUE(lines[0]["params"]["count"].is_number_integer());
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(lines[2]["userProperty"], "Payer");
}

TEST(LocalAnalyticsServiceTest, TheFileIsOwnerOnlyAlsoWhenAnOlderBuildMadeItWider) {
    namespace fs = std::filesystem;
    DataDirectory::ScopedOverride dir;
    // The first round lets the service create the file, the second gives it one with mode 0644
    // that it must narrow to 0600.
    for (bool existed : {false, true}) {
        fs::remove(LocalAnalyticsService::DefaultFile());
        if (existed) {
            std::ofstream(LocalAnalyticsService::DefaultFile()) << "{\"event\":\"Old\"}\n";
            fs::permissions(LocalAnalyticsService::DefaultFile(), fs::perms(0644));
        }
        LocalAnalyticsService analytics;
        analytics.LogEvent("FillHearts", {});
        EXPECT_EQ(fs::status(LocalAnalyticsService::DefaultFile()).permissions() & fs::perms::all, fs::perms(0600))
            << existed;
    }
}

TEST(LocalAnalyticsServiceTest, TheDependencyCheckAnswersAvailableFromAWorkerThread) {
    DataDirectory::ScopedOverride dir;
    // Declared before the service, so it is destroyed after it.
    std::promise<std::thread::id> answered;
    LocalAnalyticsService analytics;
    analytics.CheckAndFixDependencies([&](DependencyStatus status) {
        EXPECT_EQ(status, DependencyStatus::Available);
        answered.set_value(std::this_thread::get_id());
    });
    // get() blocks until the callback has run, so the test needs no sleep or frame.
    EXPECT_NE(answered.get_future().get(), std::this_thread::get_id());
}

}  // namespace
