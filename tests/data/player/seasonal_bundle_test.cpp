// The running seasonal bundle: its end, and when it stops being active.
#include "data/player/seasonal_bundle.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/device/json_io.h"
#include "data/save/serializable_seasonal_bundle.h"
#include "support/player_record_fixture.h"

namespace {

// Checks when a bundle built from the Halloween definition ends and what keeps it active, setting
// the day count on the definition in the test's content first.
class SeasonalBundleRecordTest : public PlayerRecordTest {
protected:
    SeasonalBundleSO& Halloween() { return *db.Get<SeasonalBundleSO>("SeasonalBundleHalloween"); }
};

TEST_F(SeasonalBundleRecordTest, EndsAfterItsDaysOrAtItsWindowsEnd) {
    SeasonalBundleSO& definition = Halloween();
    definition.SetDaysDuration(5);
    EXPECT_EQ(SeasonalBundle(definition).EndDate(), Start().AddDays(5));
    // A duration of 0 means no day count, so the end comes from the window that holds the start
    // date.
    definition.SetDaysDuration(0);
    EXPECT_EQ(SeasonalBundle(definition).EndDate(), definition.GetCurrentEndDate(Start()));
}

TEST_F(SeasonalBundleRecordTest, StaysActiveUntilEveryOfferIsBoughtAndTheGiftGiven) {
    SeasonalBundleSO& definition = Halloween();
    definition.SetDaysDuration(5);
    SeasonalBundle bundle(definition);
    ASSERT_TRUE(definition.HasGift());
    for (int offer = 0; offer < static_cast<int>(definition.Offers().size()); ++offer) bundle.SetOfferBought(offer);
    // The offers are bought but the gift is still owed, which alone keeps the bundle active and
    // shown.
    EXPECT_TRUE(bundle.IsActive());
    EXPECT_TRUE(bundle.ShouldShowInWindowFlux(SEASONAL_BUNDLES::HALLOWEEN));
    bundle.SetGivenGift(true);
    EXPECT_FALSE(bundle.IsActive());
    // A bundle without a definition is inactive and saves just the type -1.
    SeasonalBundle none;
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(WriteJson(none.Serialize(true).ToJson()), R"({"t":-1})");
}

}  // namespace
