#pragma once
// A gem pack of the shop (`InApp`) and the piggy bank's product, which is a gem pack with the bank's tuning
// (`PiggyBankInApp`).

#include <string>

#include "data/content/store_product_type.h"

class ContentReader;
class ContentChecker;

class InApp {
public:
    // The store product identifier.
    const std::string& Name() const { return name; }
    // Localization key of the title.
    const std::string& Tittle() const { return tittle; }
    // The amount shown struck through beside the real one.
    int DummyAmount() const { return dummyAmount; }
    // Gems granted.
    int Amount() const { return amount; }
    int DiscountPercent() const { return discountPercent; }
    // Minutes of infinite hearts granted with the gems; 0 for none.
    int InfLivesMinutes() const { return infLivesMinutes; }
    bool BestValue() const { return bestValue; }
    bool MostPopular() const { return mostPopular; }
    ProductType Type() const { return type; }
    const std::string& AnalyticIdentifier() const { return analyticIdentifier; }

    void Read(ContentReader& reader);
    // `field` is the pack's place in the catalogue ("inAppPurchases[1]").
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    std::string name;
    std::string tittle;
    int dummyAmount = 0;
    int amount = 0;
    int discountPercent = 0;
    int infLivesMinutes = 0;
    bool bestValue = false;
    bool mostPopular = false;
    ProductType type = ProductType::Consumable;
    std::string analyticIdentifier;
};

class PiggyBankInApp : public InApp {
public:
    // Kept with the product for the designers; the bank's own rules decide its capacities and timers.
    int FreePiggyBankCapacity() const { return freePiggyBankCapacity; }
    int HoursToClaim() const { return hoursToClaim; }
    int DaysToReset() const { return daysToReset; }
    int DaysToPurchases() const { return daysToPurchases; }
    int AmountPurchases() const { return amountPurchases; }

    void Read(ContentReader& reader);
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    int freePiggyBankCapacity = 0;
    int hoursToClaim = 0;
    int daysToReset = 0;
    int daysToPurchases = 0;
    int amountPurchases = 0;
};
