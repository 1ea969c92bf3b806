// Seasonal bundle windows: strict bounds at midnight, a window across the year end, and the window's end.
#include "data/content/seasonal_bundle_so.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "settings_content_files.h"

namespace {

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

class SeasonalBundleTest : public settings_content::RealContent {
protected:
    const SeasonalBundleSO& bundle(const char* name) { return *db.Get<SeasonalBundleSO>(name); }
};

// Halloween runs from 20 October to 2 November, Christmas from 15 December to 7 January.
TEST_F(SeasonalBundleTest, ActiveStrictlyInsideThisYearsWindow) {
    struct Case {
        const char* bundle;
        DateTime now;
        bool active;
    };
    const Case cases[] = {
        {"SeasonalBundleHalloween", Utc(2024, 10, 20), false},  // the start at midnight exactly
        {"SeasonalBundleHalloween", Utc(2024, 10, 20, 0, 0, 1), true},
        {"SeasonalBundleHalloween", Utc(2024, 11, 1, 23, 59, 59), true},
        {"SeasonalBundleHalloween", Utc(2024, 11, 2), false},  // the end at midnight exactly
        {"SeasonalBundleHalloween", Utc(2024, 3, 1), false},
        {"SeasonalBundleChristmas", Utc(2024, 12, 15, 0, 0, 1), true},
        {"SeasonalBundleChristmas", Utc(2024, 12, 31, 23, 59, 59), true},
        // In January the window is taken from this year's December: the days after New Year are outside.
        {"SeasonalBundleChristmas", Utc(2025, 1, 2), false},
        {"SeasonalBundleChristmas", Utc(2024, 11, 30), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bundle(c.bundle).IsActive(c.now), c.active) << c.bundle << " at " << c.now.ToIso8601();
    }
}

TEST_F(SeasonalBundleTest, WindowEndsInTheNextYearWhenItWrapsTheYearEnd) {
    EXPECT_EQ(bundle("SeasonalBundleHalloween").GetCurrentEndDate(Utc(2024, 10, 25, 9)), Utc(2024, 11, 2));
    EXPECT_EQ(bundle("SeasonalBundleChristmas").GetCurrentEndDate(Utc(2024, 12, 25, 9)), Utc(2025, 1, 7));
    EXPECT_EQ(bundle("SeasonalBundleChristmas").GetCurrentEndDate(Utc(2025, 1, 2)), Utc(2026, 1, 7));
    // No year after the calendar's last: the end is the largest date.
    EXPECT_EQ(bundle("SeasonalBundleChristmas").GetCurrentEndDate(Utc(9999, 12, 20)).Ticks(), DateTime::MaxTicks);
}

TEST(SeasonalBundleDisabledTest, DisabledBundleNeverRuns) {
    auto files = settings_content::Edited("shop/seasonal_bundles.json", "SeasonalBundleHalloween",
                                          [](nlohmann::json& a) { a["enable"] = false; });
    ContentDatabase db;
    ASSERT_TRUE(settings_content::Load(db, files)) << db.ErrorReport();
    EXPECT_FALSE(db.Get<SeasonalBundleSO>("SeasonalBundleHalloween")->IsActive(Utc(2024, 10, 25)));
}

TEST_F(SeasonalBundleTest, OffersAreFoundByTheirExactProductId) {
    const SeasonalBundleSO& halloween = bundle("SeasonalBundleHalloween");
    ASSERT_NE(halloween.GetBundleInApp("cookgame.halloween_offer_2"), nullptr);
    EXPECT_EQ(halloween.GetBundleInApp("cookgame.halloween_offer_2"), &halloween.Offers()[1].Offer());
    EXPECT_EQ(halloween.GetBundleInApp("cookgame.Halloween_offer_2"), nullptr);
    EXPECT_EQ(halloween.GetBundleInApp("cookgame.christmas_offer_1"), nullptr);
}

}  // namespace
