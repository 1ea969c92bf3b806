/*
 * Gives each kind of achievement a fixed number and a matching name. The number identifies the
 * kind in saves, the name identifies it in content files, and the position in the name list is
 * what links the two. A change to the enum therefore has to be matched in the list.
 */
#pragma once
// What an achievement counts. Stored in saves as its number: never renumber.

#include <string>
#include <vector>

// The values run from 0 without gaps, which the name list relies on. A new kind goes after the
// last one with the next number, 26, and its name goes at the end of the list.
enum class AchievementType {
    // The default of a definition that has not been read; AchievementSO::Check rejects it.
    None = 0,
    PowerUpInstacook = 1,
    PowerUpMultiplieCoins = 2,
    PowerUpNoBurn = 3,
    PowerUpCustomers = 4,
    PowerUpTime = 5,
    PowerUpSecondChance = 6,
    PowerUpCake = 7,
    PowerUpFreeze = 8,
    Combo3 = 9,
    Combo4 = 10,
    Combo5 = 11,
    CompleteQuest = 12,
    PlayDaysRow = 13,
    ServeCustomers = 14,
    GetLikes = 15,
    GetCoins = 16,
    WinWithoutLoseCustomers = 17,
    WinWithoutBurn = 18,
    WinWithoutGarbage = 19,
    WinLevelsDay = 20,
    UpgradeRestaurants = 21,
    SpendInUpgrades = 22,
    WinStars = 23,
    Plates = 24,
    Events = 25,
};

// The member names in value order, as the content files write them.
inline const std::vector<std::string>& AchievementTypeNames() {
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    // Position equals value: names[23] is "WinStars", as WinStars is 23. A name inserted in the
    // middle would shift the meaning of those after it.
    static const std::vector<std::string> names = {"None",
                                                   "PowerUpInstacook",
                                                   "PowerUpMultiplieCoins",
                                                   "PowerUpNoBurn",
                                                   "PowerUpCustomers",
                                                   "PowerUpTime",
                                                   "PowerUpSecondChance",
                                                   "PowerUpCake",
                                                   "PowerUpFreeze",
                                                   "Combo3",
                                                   "Combo4",
                                                   "Combo5",
                                                   "CompleteQuest",
                                                   "PlayDaysRow",
                                                   "ServeCustomers",
                                                   "GetLikes",
                                                   "GetCoins",
                                                   "WinWithoutLoseCustomers",
                                                   "WinWithoutBurn",
                                                   "WinWithoutGarbage",
                                                   "WinLevelsDay",
                                                   "UpgradeRestaurants",
                                                   "SpendInUpgrades",
                                                   "WinStars",
                                                   "Plates",
                                                   "Events"};
    return names;
}
