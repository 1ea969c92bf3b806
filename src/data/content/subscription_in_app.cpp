// Subscription products.
#include "data/content/subscription_in_app.h"

#include "data/content/content_reader.h"
#include "data/content/store_product_id.h"

void SubscriptionInApp::Read(ContentReader& reader) {
    reader.Field("name", name);
    // The type is read although Check accepts a single value, so an entry written as Consumable is
    // reported and not silently taken as a subscription.
    reader.Enum("type", type, ProductTypeNames());
    reader.Field("analyticIdentifier", analyticIdentifier);
    reader.Field("hasFreeTrial", hasFreeTrial);
    reader.Field("durationLocalizationString", durationLocalizationString);
}

// field is the path of this product in its owner and prefixes each report, so the owner decides
// how the entry is named. hasFreeTrial has no rule, as both values are valid.
void SubscriptionInApp::Check(ContentChecker& checker, const std::string& field) const {
    checker.Require(IsValidStoreProductId(name), field + ".name",
                    "must be a store product id (lowercase letters, digits, '_' and '.')");
    checker.Require(type == ProductType::Subscription, field + ".type", "must be Subscription");
    checker.Require(!analyticIdentifier.empty(), field + ".analyticIdentifier", "must name the product in analytics");
    checker.Require(!durationLocalizationString.empty(), field + ".durationLocalizationString",
                    "must name a localization key");
}
