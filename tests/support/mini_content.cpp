// The small test content set.
#include "support/mini_content.h"

#include <stdexcept>

using nlohmann::json;

namespace {
// Builds a content set as one JSON array of assets that refer to each other by name: the world
// lists its restaurant, the restaurant its zones and levels, and each level its variants. The
// helpers fill in the fields shared by a kind, and MiniContent adds what differs. Because the
// links are plain strings, renaming an asset means changing every place that names it. Tests
// change the result through MiniAsset, and MiniContentFiles then turns it into text. Empty lists
// are written as json::array(), since empty braces would become null.
json Upgradable(const std::string& name, const std::string& kind, int unlock, json tips, json quantity, json time,
                json costs) {
    return {{"name", name},
            {"kind", kind},
            {"localizationKey", "Diner." + name},
            {"unlockLevel", unlock},
            {"bonusType", json::array()},
            {"tipsAmount", tips},
            {"quantityAmount", quantity},
            {"timeAmount", time},
            {"overcookTimeAmount", json::array()},
            {"levelUpCosts", costs},
            {"joinUpgradables", nullptr}};
}

// There are three tips but two costs, one for each step from a value to the next. The plate type
// is added afterwards because tools, which share Upgradable, have none.
json Ingredient(const std::string& name, const std::string& dish, int unlock, json tips) {
    json j = Upgradable(name, "IngredientSO", unlock, tips, json::array(), json::array(), {100, 200});
    j["plateType"] = dish;
    return j;
}

// Quantity rises from 1 to 3 while time falls from 6 to 4, so each list has three values for the
// two costs.
json Tool(const std::string& name, int unlock) {
    return Upgradable(name, "ToolSO", unlock, json::array(), {1, 2, 3}, {6, 5, 4}, {150, 300});
}

// Holds the same defaults for every variant: four customers, at most two at once. MiniContent
// passes the plate caps in and sets the ticket flag on the result.
json Variant(const std::string& name, json maxPlates) {
    return {{"name", name},
            {"kind", "LevelDifficultySO"},
            {"ticketLevel", false},
            {"levelStartTime", 1.0},
            {"numberCustomers", 4},
            {"time", 0},
            {"maxConcurrentCustomers", 2},
            {"customerMovementSpeed", 1.5},
            {"customersWaitTime", 30.0},
            {"increaseTimePercent", 10.0},
            {"queueTime", 2.0},
            {"coins", 40},
            {"dishes", 0},
            {"likes", 0},
            {"combos", 0},
            {"customersCantGo", false},
            {"noBurn", false},
            {"noGarbage", false},
            {"levelCoins", 60},
            {"levelDish", 6},
            {"onePlate", 2.0},
            {"twoPlate", 1.0},
            {"threePlate", 0.0},
            {"maxPlates", maxPlates}};
}
}  // namespace

json MiniContent() {
    json assets = json::array();
    assets.push_back(
        {{"name", "World0"}, {"kind", "WorldSettingsSO"}, {"available", true}, {"restaurants", {"Diner"}}});
    assets.push_back({{"name", "Customers"},
                      {"kind", "CustomersSO"},
                      {"customers", {"Customers/Customer1", "Customers/Customer2", "Customers/Customer3"}},
                      {"iconsCustomers", {"Icons/Customer1", "Icons/Customer2", "Icons/Customer3"}},
                      {"maxCustomersWorld", {3}}});
    // The outer braces around the recommended orders make each an array holding one object; with
    // one pair fewer it would become a bare object.
    assets.push_back({{"name", "Diner"},
                      {"kind", "RestaurantSO"},
                      {"localizationKey", "Restaurant.Diner"},
                      {"sceneName", "Diner"},
                      {"eventSceneName", "DinerEvent"},
                      {"restaurantUnderConstruction", false},
                      {"keysToUnlock", 0},
                      {"restaurantLevels", {"Diner.L1", "Diner.L2", "Diner.L3"}},
                      {"dishAmount", 5},
                      {"likeAmount", 3},
                      {"foodIcons", {"Food/Egg", "Food/OrangeJuice"}},
                      {"zones", {"Diner.EggZone", "Diner.JuiceZone"}},
                      {"recommendedIngredientsOrder", {{{"UpgradeIndex", 0}, {"UpgradeLevel", 1}}}},
                      {"recommendedToolsOrder", {{{"UpgradeIndex", 1}, {"UpgradeLevel", 2}}}}});
    assets.push_back(
        {{"name", "Diner.EggZone"}, {"kind", "ZoneDataSO"}, {"plate", "Diner.Eggs"}, {"tools", {"Pan", "Toaster"}}});
    assets.push_back({{"name", "Diner.Eggs"},
                      {"kind", "EggPlateDataSO"},
                      {"plateType", "Egg"},
                      {"cantGarbage", false},
                      {"plateTool", "EggPlate"},
                      {"ingredients", {"Egg", "Cheese", "Bacon", "Bread", "Avocado"}}});
    assets.push_back(Ingredient("Egg", "Egg", 1, {5, 6, 7}));
    assets.push_back(Ingredient("Cheese", "Egg", 1, {3, 4, 5}));
    assets.push_back(Ingredient("Bacon", "Egg", 2, {4, 5, 6}));
    assets.push_back(Ingredient("Bread", "Egg", 2, {2, 3, 4}));
    assets.push_back(Ingredient("Avocado", "Egg", 3, {6, 8, 10}));
    // The ingredients are picked by their distance from the end: after Egg, Cheese, Bacon, Bread
    // and Avocado, size - 1 is Avocado and size - 3 is Bacon. Adding an asset in between would put
    // the group on the wrong ones.
    assets[assets.size() - 1]["joinUpgradables"] = "Diner.Toppings";
    assets[assets.size() - 3]["joinUpgradables"] = "Diner.Toppings";
    // The name must equal the joinUpgradables text set just above, which is how the two
    // ingredients point to this group.
    json group =
        Upgradable("Diner.Toppings", "JoinUpgradablesSO", 2, {4, 5, 6}, json::array(), json::array(), {100, 200});
    group["isIngredient"] = true;
    assets.push_back(group);
    assets.push_back(Tool("EggPlate", 1));
    assets.push_back(Tool("Pan", 1));
    assets.push_back(Tool("Toaster", 2));
    assets.push_back({{"name", "Diner.JuiceZone"},
                      {"kind", "ZoneDataSO"},
                      {"plate", "Diner.Juice"},
                      {"tools", {"Juicer", "IceBox"}}});
    assets.push_back({{"name", "Diner.Juice"},
                      {"kind", "DrinkPlateDataSO"},
                      {"plateType", "OrangeJuice"},
                      {"cantGarbage", true},
                      {"plateTool", "Glass"},
                      {"ingredients", {"Orange"}}});
    assets.push_back(Ingredient("Orange", "OrangeJuice", 2, {4, 5, 6}));
    assets.push_back(Tool("Glass", 2));
    assets.push_back(Tool("Juicer", 2));
    assets.push_back(Tool("IceBox", 3));
    // One pair per level, as long as the restaurant's list of two zones: levels 1 and 2 get {2,
    // 0}, and level 3 gets {2, 1}.
    const json caps[3] = {{2, 0}, {2, 0}, {2, 1}};
    for (int l = 0; l < 3; ++l) {
        std::string level = "Diner.L" + std::to_string(l + 1);
        json variants = json::array();
        for (int d = 0; d < 3; ++d) {
            // Levels count from 1 but variants from 0, so l = 2 and d = 1 give "Diner.L3.1".
            // LevelTest asks for "Diner.L1.0" by default, so this pattern must hold.
            std::string name = level + "." + std::to_string(d);
            variants.push_back(name);
            json variant = Variant(name, caps[l]);
            // Overrides the default false for the last of the three variants, such as
            // "Diner.L1.2".
            variant["ticketLevel"] = d == 2;
            assets.push_back(variant);
        }
        // The level keeps only the names of its variants; the variants themselves are already
        // separate assets in the list.
        assets.push_back({{"name", level},
                          {"kind", "LevelSO"},
                          {"plateLevel", l == 2},
                          {"levelDifficulty", variants},
                          {"unlockKeys", 0}});
    }
    return {{"assets", assets}};
}

// The whole set goes into a single file entry, whose text is a snapshot: later edits to the JSON
// do not reach it.
std::vector<std::pair<std::string, std::string>> MiniContentFiles(const json& content) {
    return {{"mini.json", content.dump()}};
}

// Returns the first asset with that name by reference, so edits change the set itself. Adding to
// the assets array may move its elements and leave the reference dangling, so fetch it again
// afterwards. An unknown name throws, so a misspelt one stops the test instead of editing nothing.
json& MiniAsset(json& content, const std::string& name) {
    for (auto& asset : content["assets"]) {
        if (asset["name"] == name) return asset;
    }
    throw std::out_of_range("no mini asset " + name);
}
