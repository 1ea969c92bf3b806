// A world's keys: every open restaurant and every dish level of it opens with keys that the key difficulties before
// it hand out, in the world's order; content that breaks this is refused at load, naming the restaurant or level.
#include "data/content/world_settings_so.h"

#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/content/content_database.h"
#include "support/mini_content.h"

namespace {

using nlohmann::json;

// Names that are not references to other assets.
bool NamesNoAsset(const std::string& key) {
    return key == "name" || key == "kind" || key == "plateType" || key == "localizationKey";
}

// The asset of that name, or null.
const json* Find(const json& content, const std::string& name) {
    for (const json& asset : content["assets"]) {
        if (asset["name"] == name) return &asset;
    }
    return nullptr;
}

// Every asset name that `value` refers to, through fields that name assets.
void References(const json& content, const json& value, const std::string& key, std::set<std::string>& names) {
    if (value.is_string() && !NamesNoAsset(key) && Find(content, value.get<std::string>())) {
        names.insert(value.get<std::string>());
    } else if (value.is_array()) {
        for (const json& item : value) References(content, item, key, names);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) References(content, it.value(), it.key(), names);
    }
}

// The value with every reference to one of `names` prefixed.
json Renamed(const json& value, const std::string& key, const std::set<std::string>& names, const std::string& prefix) {
    if (value.is_string() && !NamesNoAsset(key) && names.count(value.get<std::string>())) {
        return prefix + value.get<std::string>();
    }
    json copy = value;
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) copy[i] = Renamed(value[i], key, names, prefix);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            copy[it.key()] = Renamed(it.value(), it.key(), names, prefix);
    }
    return copy;
}

// Another open restaurant after the diner: a copy of the diner's kitchen, all of it unlocked at once, and its first
// level, whose third difficulty gives a key.
void AddRestaurant(json& content, const std::string& name, int keysToUnlock) {
    std::set<std::string> kitchen;
    References(content, MiniAsset(content, "Diner")["zones"], "zones", kitchen);
    for (size_t before = 0; before != kitchen.size();) {
        before = kitchen.size();
        std::set<std::string> more;
        for (const std::string& item : kitchen) References(content, *Find(content, item), "", more);
        kitchen.insert(more.begin(), more.end());
    }
    std::string prefix = name + ".";
    for (const std::string& item : kitchen) {
        json copy = Renamed(*Find(content, item), "", kitchen, prefix);
        copy["name"] = prefix + item;
        // Its one level is where everything of the copy takes part.
        if (copy.contains("unlockLevel")) copy["unlockLevel"] = 1;
        content["assets"].push_back(copy);
    }
    json restaurant = Renamed(MiniAsset(content, "Diner"), "", kitchen, prefix);
    restaurant["name"] = name;
    restaurant["keysToUnlock"] = keysToUnlock;
    restaurant["restaurantLevels"] = {prefix + "L1"};
    json variants = json::array();
    for (int d = 0; d < 3; ++d) {
        json variant = MiniAsset(content, "Diner.L1." + std::to_string(d));
        variant["name"] = prefix + "L1." + std::to_string(d);
        variants.push_back(variant["name"]);
        content["assets"].push_back(variant);
    }
    json level = MiniAsset(content, "Diner.L1");
    level["name"] = prefix + "L1";
    level["levelDifficulty"] = variants;
    content["assets"].push_back(level);
    content["assets"].push_back(restaurant);
    MiniAsset(content, "World0")["restaurants"].push_back(name);
}

struct KeysCase {
    const char* name;
    std::function<void(json&)> edit;
    const char* expected;  // "" when the world keeps the rule
};

class WorldKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(WorldKeysTest, GatesOpenWithKeysWonBeforeThem) {
    json content = MiniContent();
    GetParam().edit(content);
    ContentDatabase db;
    RegisterContentKinds(db);
    bool loaded = db.LoadTexts(MiniContentFiles(content));
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(loaded) << db.ErrorReport();
    } else {
        EXPECT_FALSE(loaded);
        EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
    }
}

// The diner's three levels each give a key on their third difficulty; its third level is a dish level.
INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldKeysTest,
    ::testing::Values(
        KeysCase{"DinerAndItsDishLevel", [](json&) {}, ""},
        KeysCase{"NextRestaurantOpensWithTheDinersKeys", [](json& c) { AddRestaurant(c, "Grill", 3); }, ""},
        KeysCase{"UnderConstructionRestaurantsGiveNoKeys",
                 [](json& c) {
                     AddRestaurant(c, "Grill", 3);
                     MiniAsset(c, "Grill")["restaurantUnderConstruction"] = true;
                     AddRestaurant(c, "Bistro", 4);
                 },
                 "Bistro asks 4 keys to open; the key difficulties of the open restaurants before it give 3"},
        KeysCase{"FirstRestaurantAsksKeys", [](json& c) { MiniAsset(c, "Diner")["keysToUnlock"] = 1; },
                 "Diner asks 1 keys to open; the key difficulties of the open restaurants before it give 0"},
        KeysCase{"NextRestaurantAsksMoreThanTheDinerGives", [](json& c) { AddRestaurant(c, "Grill", 4); },
                 "Grill asks 4 keys to open; the key difficulties of the open restaurants before it give 3"},
        KeysCase{"RestaurantAsksFewerThanTheOneBefore",
                 [](json& c) {
                     AddRestaurant(c, "Grill", 3);
                     AddRestaurant(c, "Bistro", 2);
                 },
                 "Bistro asks fewer keys to open than Grill before it"},
        KeysCase{"DishLevelBeforeAnyKey",
                 [](json& c) {
                     MiniAsset(c, "Diner.L1.2")["ticketLevel"] = false;
                     MiniAsset(c, "Diner.L2.2")["ticketLevel"] = false;
                 },
                 "Diner level 3 is a dish level at place 2 of the world, so it opens with that many keys; the key "
                 "difficulties before it give 0"},
        KeysCase{"DishLevelAsksMoreKeysThanWon", [](json& c) { MiniAsset(c, "Diner.L3")["unlockKeys"] = 3; },
                 "Diner level 3 asks 3 keys; the key difficulties before it give 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
