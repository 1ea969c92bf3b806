// The shop catalogue: lookups by position, the starter-pack hours from remote configuration, the spend band
// of the reduced shop and the running seasonal bundle.
#include "data/content/in_app_so.h"

#include <gtest/gtest.h>

#include "data/content/seasonal_bundle_so.h"
#include "platform/device/log.h"
#include "settings_content_files.h"

namespace {

// Queries run against the real InApp asset, which shop() looks up in the loaded content on each
// call. The hours, spend band and calendar tests each walk a table of cases, so a new boundary is
// one more row. Some expectations are read from the asset itself, but the band limits, the bundle
// names and the 48 hours in the warning text are fixed here and must follow the catalogue.
class InAppTest : public settings_content::RealContent {
protected:
    const InAppSO& shop() { return *db.Get<InAppSO>("InApp"); }
};

TEST_F(InAppTest, PositionsPastTheEndGiveNone) {
    EXPECT_NE(shop().GetInApp(shop().GetInAppLength() - 1), nullptr);
    EXPECT_EQ(shop().GetInApp(shop().GetInAppLength()), nullptr);
    EXPECT_EQ(shop().GetBundle(-1), nullptr);
    EXPECT_EQ(shop().GetStarterPack(shop().GetStarterPackLength()), nullptr);
    EXPECT_EQ(shop().GetMomentumOffer(shop().GetMomentumOfferLength()), nullptr);
}

TEST_F(InAppTest, FirstPowerupIsTheLastPositiveCount) {
    // The momentum offer grants 2 TIME, 2 CUSTOMERS and 1 SECOND_CHANCE.
    EXPECT_EQ(shop().GetMomentumOffer(0)->GetFirstPowerup(), 1);
    // A bundle built without contents has no positive count to report, and -1 marks that.
    EXPECT_EQ(BundleInApp().GetFirstPowerup(), -1);
}

TEST_F(InAppTest, RemoteStarterPackHoursAreTakenOnlyWhenWellFormed) {
    struct Case {
        std::optional<std::string_view> remote;
        int hours;
    };
    const int authored = shop().GetStarterPackDefaultHours();
    const Case cases[] = {
        {std::nullopt, authored}, {"72", 72},        {"1", 1},           {"8760", 8760},
        {"", authored},           {"abc", authored}, {"12h", authored},  {" 12", authored},
        {"0", authored},          {"-5", authored},  {"8761", authored}, {"4294967368", authored},
    };
    // 4294967368 is 2^32 + 72: cut to 32 bits it would read as 72 hours.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(shop().StarterPackHours(c.remote), c.hours) << (c.remote ? *c.remote : "(not ready)");
        // A warning is due only when a value was present and the authored hours came back; a value
        // that is not ready falls back silently. This test of equality needs every accepted row to
        // differ from the authored 48: a row of "48" giving 48 would wrongly count as refused.
        bool refused = c.remote && c.hours == authored;
        EXPECT_EQ(log.Contains(LogLevel::Warning,
                               "(must be a whole number of hours from 1 to 8760); keeping shop/in_app.json: "
                               "InApp.starterPackHours = 48"),
                  refused)
            << (c.remote ? *c.remote : "(not ready)");
    }
}

TEST_F(InAppTest, SpendBandIsTheFirstLaterBandHoldingTheAverage) {
    // Bands: [0, 5), [5, 20), [20, 1000000) dollars per inventory item.
    struct Case {
        float total;
        int items;
        int band;
    };
    const Case cases[] = {
        {30, 3, 1},                                                  // average 10
        {4, 1, 0},  {5, 1, 1},  {20, 1, 2}, {100, 2, 2}, {0, 0, 0},  // no items: no average
        {10, 0, 0}, {-3, 1, 0},                                      // below every band
    };
    for (const Case& c : cases) {
        // Comparing addresses proves that the result is the asset's own band and not a copy. 30
        // dollars over 3 items average 10, inside [5, 20), so band 1; an average of exactly 5 also
        // gives band 1 because lower limits are inclusive. Where no band fits, band 0 is the
        // fallback.
        EXPECT_EQ(shop().GetAverageSegmentation(c.total, c.items), &shop().AverageSegmentations()[c.band])
            << c.total << " dollars over " << c.items << " items";
    }
}

TEST_F(InAppTest, RunningSeasonalBundleFollowsTheCalendar) {
    struct Case {
        DateTime now;
        const char* bundle;  // null: none
    };
    const Case cases[] = {
        {DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc), nullptr},
        {DateTime(2024, 10, 25, 12, 0, 0, DateTimeKind::Utc), "SeasonalBundleHalloween"},
        {DateTime(2024, 11, 24, 12, 0, 0, DateTimeKind::Utc), "SeasonalBundleThanksgiving"},
        {DateTime(2024, 12, 1, 12, 0, 0, DateTimeKind::Utc), "SeasonalBundleBlackFriday"},
        {DateTime(2024, 12, 25, 12, 0, 0, DateTimeKind::Utc), "SeasonalBundleChristmas"},
        {DateTime(2025, 1, 2, 12, 0, 0, DateTimeKind::Utc), nullptr},  // the wrapped window starts this December
    };
    for (const Case& c : cases) {
        // Null means that no bundle is running, so both sides turn it into the text "none" before
        // they are compared.
        const SeasonalBundleSO* running = shop().GetFirstActiveSeasonalBundleSO(c.now);
        EXPECT_EQ(running ? running->AssetName() : "none", c.bundle ? c.bundle : "none") << c.now.ToIso8601();
    }
}

}  // namespace
