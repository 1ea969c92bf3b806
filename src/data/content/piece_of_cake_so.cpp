// The cake giveaway's tuning and its upgrade tables.
#include "data/content/piece_of_cake_so.h"

#include <algorithm>

#include "data/content/content_reader.h"
#include "platform/device/log.h"

namespace {
// Loads the giveaway's tuning, checks it and answers lookups by upgrade level. Read fills the
// fields, Check tests them, and both getters go through Entry, which logs an index outside its
// table and uses the nearest entry: with three prices, index 5 gives the last and -1 the first. An
// empty table gives 0 and must be handled before the clamp, whose upper bound would otherwise be
// -1, below its lower bound.
int Entry(const std::vector<int>& values, int index, const std::string& where) {
    if (index >= 0 && index < static_cast<int>(values.size())) return values[static_cast<size_t>(index)];
    Log::Error(where + ": no entry " + std::to_string(index) + " of " + std::to_string(values.size()));
    if (values.empty()) return 0;
    return values[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(values.size()) - 1))];
}

// An empty list passes, so a giveaway without upgrade steps is valid as far as its prices go.
bool AllPositive(const std::vector<int>& values) {
    return std::all_of(values.begin(), values.end(), [](int v) { return v > 0; });
}
}  // namespace

int PieceOfCakeSO::GetPrice(int upgradeIndex) const {
    return Entry(increasePrice, upgradeIndex, AssetName() + ".increasePrice");
}

int PieceOfCakeSO::GetCocktailsAmount(int upgradeLevel) const {
    return Entry(cocktailsGiven, upgradeLevel, AssetName() + ".cocktailsGiven");
}

void PieceOfCakeSO::Read(ContentReader& reader) {
    reader.Field("unlockLevel", unlockLevel);
    reader.Field("unlockRestaurant", unlockRestaurant);
    reader.Field("unlockWorld", unlockWorld);
    reader.Field("hoursBetweenPickup", hoursBetweenPickup);
    reader.Field("maxCakes", maxCakes);
    reader.Field("increasePrice", increasePrice);
    reader.Field("cocktailsGiven", cocktailsGiven);
}

void PieceOfCakeSO::Check(ContentChecker& checker) const {
    checker.Require(unlockWorld >= 0, "unlockWorld", "must be a world index from 0");
    checker.Require(unlockRestaurant >= 0, "unlockRestaurant", "must be a restaurant index from 0");
    checker.Require(unlockLevel >= 0, "unlockLevel", "must be a level index from 0");
    checker.Require(hoursBetweenPickup > 0, "hoursBetweenPickup", "must be above 0 hours");
    checker.Require(maxCakes > 0, "maxCakes", "must be above 0");
    checker.Require(AllPositive(increasePrice), "increasePrice", "every upgrade step must cost above 0 gems");
    // Three prices lead through levels 0 to 3 and so need four batch sizes. At level 3 CanUpgrade
    // is false and GetPrice has no entry, but GetCocktailsAmount still needs one.
    checker.Require(cocktailsGiven.size() == increasePrice.size() + 1, "cocktailsGiven",
                    "needs one batch size per giveaway level (increasePrice + 1)");
    checker.Require(AllPositive(cocktailsGiven), "cocktailsGiven", "every batch must hand out at least 1 cake");
    // With the test above, this keeps each batch between 1 and maxCakes.
    checker.Require(std::all_of(cocktailsGiven.begin(), cocktailsGiven.end(), [this](int v) { return v <= maxCakes; }),
                    "cocktailsGiven", "no batch may exceed maxCakes");
}
