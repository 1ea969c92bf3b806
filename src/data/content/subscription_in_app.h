#pragma once
// A subscription product of the shop.

#include <string>

#include "data/content/store_product_type.h"

class ContentReader;
class ContentChecker;

class SubscriptionInApp {
public:
    // The store product identifier.
    const std::string& Name() const { return name; }
    ProductType Type() const { return type; }
    const std::string& AnalyticIdentifier() const { return analyticIdentifier; }
    // Show the free-trial mark.
    bool HasFreeTrial() const { return hasFreeTrial; }
    // Localization key of the period text.
    const std::string& DurationLocalizationString() const { return durationLocalizationString; }

    void Read(ContentReader& reader);
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    std::string name;
    ProductType type = ProductType::Subscription;
    std::string analyticIdentifier;
    bool hasFreeTrial = false;
    std::string durationLocalizationString;
};
