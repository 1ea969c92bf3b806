#pragma once
// Why gems are spent: passed with every gem payment and reported to analytics. The numbers reach analytics:
// never renumber.

enum class BUY_SOURCE {
    Store = 0,
    Freeze = 1,
    IncreaseCockTailGiveaway = 2,
    InstantCook = 3,
    MoreClients = 4,
    MoreTime = 5,
    MultiplieCoins = 6,
    NoBurn = 7,
    ResetCocktailGiveaway = 8,
    FillHearts = 9,
    UpgradeKitchen = 10,
    ExtraChance = 11,
    RefreshDailyQuest = 12,
    PiggyBank = 13,
};
