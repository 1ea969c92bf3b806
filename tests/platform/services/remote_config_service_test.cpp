// Remote values read in another kind than the one they were registered with, and the desktop service that
// answers its defaults.
#include "platform/services/remote_config_service.h"

#include <gtest/gtest.h>

namespace {

// Checks how a remote value reads as each of the four kinds, and that LocalRemoteConfigService
// serves the defaults it was given. Each case pairs one stored value with what the bool, long,
// double and string readers must return for it.
struct ConversionCase {
    RemoteConfigValue value;
    bool asBool;
    int64_t asLong;
    double asDouble;
    const char* asString;
};

TEST(RemoteConfigServiceTest, ValuesConvertBetweenKinds) {
    // Reading never fails: text that does not fit the kind gives false or 0. The fraction of 180.5
    // is dropped to give 180 as a long. As a bool a number is true unless it is 0, but the text
    // "12" is false even though it reads as 12.
    const ConversionCase cases[] = {
        {true, true, 1, 1.0, "true"},
        {int64_t{6}, true, 6, 6.0, "6"},
        {int64_t{0}, false, 0, 0.0, "0"},
        {180.5, true, 180, 180.5, "180.5"},
        {std::string("12"), false, 12, 12.0, "12"},
        {std::string("true"), true, 0, 0.0, "true"},
        {std::string("0.25"), false, 0, 0.25, "0.25"},
        {std::string("{\"rs\":0}"), false, 0, 0.0, "{\"rs\":0}"},
    };
    for (const ConversionCase& c : cases) {
        std::string text = RemoteValueAsString(c.value);
        EXPECT_EQ(RemoteValueAsBool(c.value), c.asBool) << text;
        EXPECT_EQ(RemoteValueAsLong(c.value), c.asLong) << text;
        EXPECT_DOUBLE_EQ(RemoteValueAsDouble(c.value), c.asDouble) << text;
        EXPECT_EQ(text, c.asString);
    }
}

TEST(RemoteConfigServiceTest, TheDesktopServiceAnswersItsDefaultsAfterAFetch) {
    LocalRemoteConfigService service;
    service.SetDefaults({{"interstitial_min_level_index", int64_t{6}}, {"Level1", std::string("{}")}});
    bool done = false;
    // The callback runs inside the call, and done becomes true only for the Completed outcome.
    service.FetchAsync(TimeSpan::Zero, [&](RemoteConfigService::FetchOutcome outcome) {
        done = outcome == RemoteConfigService::FetchOutcome::Completed;
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(service.Info().status, RemoteConfigService::LastFetchStatus::Success);
    service.Activate();
    EXPECT_EQ(service.GetLong("interstitial_min_level_index"), 6);
    EXPECT_EQ(service.GetString("Level1"), "{}");
    // A key without a default gives the zero value of the asked kind, so a caller cannot tell it
    // from a stored 0 or false.
    EXPECT_EQ(service.GetLong("unknown"), 0);
    EXPECT_FALSE(service.GetBool("unknown"));
}

}  // namespace
