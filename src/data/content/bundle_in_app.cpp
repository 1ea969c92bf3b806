// Bundle products.
#include "data/content/bundle_in_app.h"

#include <algorithm>

#include "data/content/content_reader.h"
#include "data/content/powerup_counts.h"
#include "data/content/store_product_id.h"

int BundleInApp::GetFirstPowerup() const {
    int count = -1;
    for (int c : powerups) {
        // The loop goes on after a match, so a later positive count replaces an earlier one: {0,
        // 2, 0, 5, 0} gives 5. Zeros leave the result as it was.
        if (c > 0) count = c;
    }
    return count;
}

void BundleInApp::Read(ContentReader& reader) {
    reader.Field("name", name);
    reader.Field("gemAmount", gemAmount);
    ReadPowerupCounts(reader, "powerups", powerups);
    reader.Field("minsInfiniteHats", minsInfiniteHats);
    reader.Enum("type", type, ProductTypeNames());
    reader.Field("analyticIdentifier", analyticIdentifier);
    reader.Field("localizationString", localizationString);
    reader.Field("mostPopular", mostPopular);
    reader.Field("bestValue", bestValue);
}

void BundleInApp::Check(ContentChecker& checker, const std::string& field) const {
    checker.Require(IsValidStoreProductId(name), field + ".name",
                    "must be a store product id (lowercase letters, digits, '_' and '.')");
    // The signs need their own checks, as the test of what the bundle grants is met by one
    // positive amount: -5 gems with 60 minutes of hearts would pass it.
    checker.Require(gemAmount >= 0, field + ".gemAmount", "must be 0 or more");
    checker.Require(minsInfiniteHats >= 0, field + ".minsInfiniteHats", "must be 0 minutes or more");
    // One positive amount of the three sorts is enough. An empty powerups list counts as no
    // boosts, since any_of is false on an empty range.
    bool grantsSomething = gemAmount > 0 || minsInfiniteHats > 0 ||
                           std::any_of(powerups.begin(), powerups.end(), [](int c) { return c > 0; });
    // Reported against the bundle itself, because no single field is to blame.
    checker.Require(grantsSomething, field, "a bundle must grant gems, boosts or infinite hearts");
    checker.Require(type != ProductType::Subscription, field + ".type", "a bundle cannot be a subscription");
    checker.Require(!analyticIdentifier.empty(), field + ".analyticIdentifier", "must name the product in analytics");
    checker.Require(!localizationString.empty(), field + ".localizationString", "must name a localization key");
}
