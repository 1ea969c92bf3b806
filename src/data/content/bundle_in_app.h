#pragma once
// A bundle product of the shop: gems, boosts per kind and infinite-heart minutes for one purchase. Bundles,
// starter packs, momentum offers and seasonal offers all use it.

#include <string>
#include <vector>

#include "data/content/store_product_type.h"

class ContentReader;
class ContentChecker;

class BundleInApp {
public:
    // The store product identifier.
    const std::string& Name() const { return name; }
    int GemAmount() const { return gemAmount; }
    // Boosts granted per kind, in POWERUPS order (seven counts).
    const std::vector<int>& Powerups() const { return powerups; }
    // Minutes of infinite hearts; 0 for none.
    int MinsInfiniteHats() const { return minsInfiniteHats; }
    ProductType Type() const { return type; }
    const std::string& AnalyticIdentifier() const { return analyticIdentifier; }
    // Localization key of the name (a Black Friday offer names the product whose price it shows instead).
    const std::string& LocalizationString() const { return localizationString; }
    bool MostPopular() const { return mostPopular; }
    bool BestValue() const { return bestValue; }

    // The count of the last boost kind with a positive count (the last, not the first: the seasonal window
    // shows it as every boost's amount); -1 when none is positive.
    int GetFirstPowerup() const;

    void Read(ContentReader& reader);
    // `field` is the bundle's place in the catalogue ("starterPacks[0]").
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    std::string name;
    int gemAmount = 0;
    std::vector<int> powerups;
    int minsInfiniteHats = 0;
    ProductType type = ProductType::Consumable;
    std::string analyticIdentifier;
    std::string localizationString;
    bool mostPopular = false;
    bool bestValue = false;
};
