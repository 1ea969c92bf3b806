#pragma once
// Whether a level's orders hold its goals by themselves: the order generator run over many seeds, as a new player
// of the level meets its dishes (the lowest prices), without combo bonuses or tips. The level table's tool refuses
// a table whose levels fall short on any seed, and the content test runs the same check on the built kitchens.

#include <filesystem>
#include <string>
#include <vector>

#include "kitchen/customers/game_menu.h"

class LevelDifficultySO;

struct LevelOrders {
    int seeds = 0;
    int shortSeeds = 0;         // seeds whose orders cannot reach a goal however well they are served
    int leastWorth = 1 << 20;   // the least the orders were worth, in base prices
    int leastPlates = 1 << 20;  // the fewest dishes they held

    // What a short seed misses, for the fault line; empty when every seed holds the goals.
    std::string Fault(const LevelDifficultySO& level) const;
};

// The orders of `seeds` seeds (1 to seeds) over the level's dish variants; a timed level's ninety-nine orders are
// not counted (time is its limit). The engine's random sources are left reseeded.
LevelOrders OrdersOverSeeds(const LevelDifficultySO& level, const LevelPlates& plates, int seeds);

// Loads the content folder and checks every difficulty of the restaurant's levels; one line per fault (content that
// cannot be loaded is one too). Makes its own engine: call it where no other engine runs.
std::vector<std::string> CheckRestaurantOrders(const std::filesystem::path& contentFolder,
                                               const std::string& restaurant, int seeds);
