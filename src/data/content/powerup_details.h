#pragma once
// One boost's shop values: the gem price of a pack, the pack size, the name and description keys, and the
// level whose unlocking makes the boost available.

#include <functional>
#include <string>

class ContentReader;
class ContentChecker;

class PowerupDetails {
public:
    // Whether the player has unlocked a level, by 0-based world, restaurant and level indexes (the progress
    // tree's answer).
    using DidUnlockLevel = std::function<bool(int world, int restaurant, int level)>;

    PowerupDetails() = default;
    PowerupDetails(int price, int amountToGive, std::string localizationString, std::string infoString, int unlockWorld,
                   int unlockRestaurant, int unlockLevelInRestaurant);

    int Price() const { return price; }
    int AmountToGive() const { return amountToGive; }
    const std::string& LocalizationString() const { return localizationString; }
    const std::string& InfoString() const { return infoString; }
    int UnlockWorld() const { return unlockWorld; }
    int UnlockRestaurant() const { return unlockRestaurant; }
    int UnlockLevelInRestaurant() const { return unlockLevelInRestaurant; }

    // The gem price of one boost bought on its own (second chance, extra chance, the in-level purchase): the
    // pack's unit price raised to the next multiple of 5 strictly above it, so a unit of 10 costs 15.
    int GetIndividualPrice() const;
    // The one unlock test every boost widget uses: the unlock level is unlocked in the player's progress.
    bool IsUnlocked(const DidUnlockLevel& didUnlockLevel) const;

    // Reads one entry of the prices asset; `amountToGive` may be left out.
    void Read(ContentReader& reader);
    // Checks the entry's rules; `field` is its place in the asset ("powerups[2]").
    void Check(ContentChecker& checker, const std::string& field) const;

private:
    int price = 0;
    int amountToGive = 3;  // the one default of the content: a pack holds three boosts unless the designers say so
    std::string localizationString;
    std::string infoString;
    int unlockRestaurant = 0;
    int unlockWorld = 0;
    int unlockLevelInRestaurant = 0;
};
