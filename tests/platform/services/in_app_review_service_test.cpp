// The desktop stand-in of the store's review flow: it works with no network, answers inside the call and keeps
// what was asked in its file across starts.
#include "platform/services/in_app_review_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/app_config.h"
#include "platform/device/data_directory.h"
#include "platform/device/device_info.h"
#include "support/engine_fixture.h"

namespace {

// Runs the review flow against LocalInAppReviewService, where a request yields a ticket and the
// ticket is needed for a launch. AskOnce does both steps, and the tests then look at the record
// the service stores in the overridden data directory. Between them they cover a restart, an
// unavailable review service, a damaged file and the limit on kept launches.
class LocalInAppReviewServiceTest : public EngineTest {
protected:
    // One ticket request and, when a ticket came, one launch; both answer inside the call. Returns whether the
    // flow ran.
    static bool AskOnce(LocalInAppReviewService& service) {
        bool answered = false;
        std::shared_ptr<const InAppReviewInfo> ticket;
        service.RequestReviewFlow(
            [&](std::shared_ptr<const InAppReviewInfo> info, const std::optional<InAppReviewError>& error) {
                answered = true;
                // Exactly one of ticket and error must be given, never both or neither.
                EXPECT_EQ(!info, error.has_value());
                ticket = std::move(info);
            });
        // Checked straight after the call with no frame in between, which also makes it fine for
        // the callbacks to capture locals by reference.
        EXPECT_TRUE(answered);
        if (!ticket) return false;
        bool ended = false;
        service.LaunchReviewFlow(ticket, [&](const std::optional<InAppReviewError>& error) {
            ended = true;
            EXPECT_FALSE(error);
        });
        EXPECT_TRUE(ended);
        return true;
    }

    DataDirectory::ScopedOverride dir;
};

TEST_F(LocalInAppReviewServiceTest, EveryRequestAndLaunchIsKeptInItsFileAcrossStarts) {
    {
        // The scope ends the first service, so the second can know of the earlier request only
        // from the file.
        LocalInAppReviewService service;
        EXPECT_TRUE(AskOnce(service));
    }
    LocalInAppReviewService restarted;
    EXPECT_TRUE(AskOnce(restarted));
    const LocalInAppReviewService::Record record = restarted.Stored();
    // One request from each service; the version appears twice because launches are listed one by
    // one, not merged by version.
    EXPECT_EQ(record.requests, 2);
    EXPECT_EQ(record.launchedVersions,
              (std::vector<std::string>{DeviceInfo::ApplicationVersion(), DeviceInfo::ApplicationVersion()}));
    EXPECT_TRUE(std::filesystem::exists(dir.Dir() / "in_app_review.json"));
}

TEST_F(LocalInAppReviewServiceTest, WithoutTheStoresReviewServiceTheRequestFailsAndNothingIsLaunched) {
    // Set before the service is created and in force until the test ends.
    AppConfig::ScopedOverride unavailable("inAppReviewAvailable", 0);
    LocalInAppReviewService service;
    EXPECT_FALSE(AskOnce(service));
    EXPECT_EQ(service.Stored().requests, 1) << "the request is still recorded";
    EXPECT_TRUE(service.Stored().launchedVersions.empty());
    bool ended = false;
    service.LaunchReviewFlow(nullptr, [&](const std::optional<InAppReviewError>& error) {
        ended = true;
        EXPECT_TRUE(error) << "no ticket, no flow";
    });
    EXPECT_TRUE(ended);
}

TEST_F(LocalInAppReviewServiceTest, ADamagedFileStartsAgainAndTheFileKeepsOnlyTheLastLaunches) {
    // JSON that breaks off in the middle, so it cannot be parsed.
    std::ofstream(dir.Dir() / "in_app_review.json") << "{\"requests\": [";
    LocalInAppReviewService service;
    EXPECT_EQ(service.Stored().requests, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "In-app review: the stored review record is damaged; it starts again"));
    // Three launches more than are kept, so the oldest three must drop out of the list.
    for (size_t i = 0; i < LocalInAppReviewService::kKeptLaunches + 3; ++i) ASSERT_TRUE(AskOnce(service));
    // The request count is not cut with the list: it goes on to kKeptLaunches + 3.
    EXPECT_EQ(service.Stored().requests, static_cast<int>(LocalInAppReviewService::kKeptLaunches) + 3);
    EXPECT_EQ(service.Stored().launchedVersions.size(), LocalInAppReviewService::kKeptLaunches);
}

}  // namespace
