// Gem packs and the piggy bank's product.
#include "data/content/in_app.h"

#include <utility>

#include "data/content/content_reader.h"
#include "data/content/store_product_id.h"

// Loads gem packs from content and checks their values, both for plain packs and for the piggy
// bank's product. Read fills the fields by key; Check tests the filled fields and passes each rule
// to the checker with the path of the field concerned. The piggy bank versions run the gem pack
// versions first and then handle their own five numbers, so the bank's product must also satisfy
// the rules of a gem pack.
void InApp::Read(ContentReader& reader) {
    reader.Field("name", name);
    reader.Field("tittle", tittle);
    reader.Field("dummyAmount", dummyAmount);
    reader.Field("amount", amount);
    reader.Field("discountPercent", discountPercent);
    reader.Field("infLivesMinutes", infLivesMinutes);
    reader.Field("bestValue", bestValue);
    reader.Field("mostPopular", mostPopular);
    reader.Enum("type", type, ProductTypeNames());
    reader.Field("analyticIdentifier", analyticIdentifier);
}

void InApp::Check(ContentChecker& checker, const std::string& field) const {
    // `field` is a path, so a bad id in the second gem pack is reported at
    // "inAppPurchases[1].name".
    checker.Require(IsValidStoreProductId(name), field + ".name",
                    "must be a store product id (lowercase letters, digits, '_' and '.')");
    checker.Require(!tittle.empty(), field + ".tittle", "must name a localization key");
    checker.Require(amount > 0, field + ".amount", "must grant at least 1 gem");
    checker.Require(dummyAmount >= 0, field + ".dummyAmount", "must be 0 or more");
    checker.Require(discountPercent >= 0 && discountPercent < 100, field + ".discountPercent", "must be 0 to 99");
    checker.Require(infLivesMinutes >= 0, field + ".infLivesMinutes", "must be 0 minutes or more");
    checker.Require(type != ProductType::Subscription, field + ".type", "a gem pack cannot be a subscription");
    checker.Require(!analyticIdentifier.empty(), field + ".analyticIdentifier", "must name the product in analytics");
}

void PiggyBankInApp::Read(ContentReader& reader) {
    // Read is not virtual, so the gem pack's keys are loaded only through this explicit call;
    // without it name and amount would keep their defaults.
    InApp::Read(reader);
    reader.Field("freePiggyBankCapacity", freePiggyBankCapacity);
    reader.Field("hoursToClaim", hoursToClaim);
    reader.Field("daysToReset", daysToReset);
    reader.Field("daysToPurchases", daysToPurchases);
    reader.Field("amountPurchases", amountPurchases);
}

void PiggyBankInApp::Check(ContentChecker& checker, const std::string& field) const {
    InApp::Check(checker, field);
    const std::pair<const char*, int> values[] = {{"freePiggyBankCapacity", freePiggyBankCapacity},
                                                  {"hoursToClaim", hoursToClaim},
                                                  {"daysToReset", daysToReset},
                                                  {"daysToPurchases", daysToPurchases},
                                                  {"amountPurchases", amountPurchases}};
    // Zero passes; with `field` "piggyBank", an hoursToClaim of -1 is reported at
    // "piggyBank.hoursToClaim".
    for (auto& [key, value] : values) checker.Require(value >= 0, field + "." + key, "must be 0 or more");
}
