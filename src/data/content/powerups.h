#pragma once
// The boost kinds. They index every per-boost array of the game (prices, inventory counts, rewards), so the
// numbers are part of the saves and the content: never renumber.

#include <string>
#include <vector>

enum class POWERUPS {
    TIME = 0,
    CUSTOMERS = 1,
    MULTIPLY_COINS = 2,
    INSTANT_COOK = 3,
    NO_BURN = 4,
    FREEZE = 5,
    SECOND_CHANCE = 6,
};

inline constexpr int kPowerupCount = 7;

// The member names in value order, as the content files write them.
inline const std::vector<std::string>& PowerupNames() {
    static const std::vector<std::string> names = {"TIME",    "CUSTOMERS", "MULTIPLY_COINS", "INSTANT_COOK",
                                                   "NO_BURN", "FREEZE",    "SECOND_CHANCE"};
    return names;
}
