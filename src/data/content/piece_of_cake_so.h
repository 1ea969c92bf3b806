#pragma once
// The free cake giveaway's tuning: where it unlocks, the pickup interval, the most cakes a pickup fills the
// inventory to, and its upgrade steps (a gem price per step, a batch size per level).

#include <vector>

#include "data/content/content_asset.h"

class PieceOfCakeSO : public ContentAsset {
public:
    int UnlockLevel() const { return unlockLevel; }
    int UnlockRestaurant() const { return unlockRestaurant; }
    int UnlockWorld() const { return unlockWorld; }
    int HoursBetweenPickup() const { return hoursBetweenPickup; }
    int MaxCakes() const { return maxCakes; }
    const std::vector<int>& IncreasePrice() const { return increasePrice; }
    const std::vector<int>& CocktailsGiven() const { return cocktailsGiven; }

    // The gem price of the upgrade step that starts at this level. Outside the steps: an error line and the
    // nearest step's price.
    int GetPrice(int upgradeIndex) const;
    // Mini cakes one pickup hands out at this giveaway level; outside the levels, as GetPrice.
    int GetCocktailsAmount(int upgradeLevel) const;
    bool CanUpgrade(int upgradeLevel) const { return upgradeLevel < GetNumberOfUpgrades(); }
    int GetNumberOfUpgrades() const { return static_cast<int>(increasePrice.size()); }

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    int unlockLevel = 0;
    int unlockRestaurant = 0;
    int unlockWorld = 0;
    int hoursBetweenPickup = 0;
    int maxCakes = 0;
    std::vector<int> increasePrice;
    std::vector<int> cocktailsGiven;
};
