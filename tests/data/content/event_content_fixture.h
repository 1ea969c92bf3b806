/*
 * Builds JSON content for event levels on top of MiniContent() and gives tests a base class that
 * loads it. Content() writes each level as two linked assets, the tuning from Variant() and the
 * event part from Part(), then adds the rewards, sets and exports that refer to them by name.
 * EventContentTest turns the JSON into content files, loads them into the database and connects
 * the resulting sets to the root controller. Its lookups take the same asset names as the JSON, so
 * a test can move between the authored values and the loaded objects.
 */
#pragma once
// Test content for the event levels: the small set (restaurant "Diner": ingredients Egg, Cheese, Bacon, Bread,
// Avocado, Orange; tools EggPlate, Pan, Toaster, Glass, Juicer, IceBox; every item has levels 1 to 3) plus
// - the tour "Truck" (BASIC): T1, T2, T3 (T3 a checkpoint); T1 and T3 give 10 coins, finishing gives 100 coins
//   and 2 gems;
// - the tour "Season" (SEASONAL): S1, S2, each with a reward; the Toaster goes from 0 to 2 in S2;
// - the festival "Fest": groups [F1a, F1b] and [F2a, F2b, F2c], one reward;
// - "Stray", an ingredient no kitchen holds, "Spare.Reward", a bundle nothing uses, and the exports
//   "Truck.Export" and "Fest.Export".
// The fixture loads it, puts a player at the root with the three sets and stands them in Diner.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "data/content/event_level.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/save/play_fab_food_truck.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace event_content {

using nlohmann::json;

// Every amount is written out, with those the tests do not vary at 0. Reward("S2.Reward", 0, 1, 1)
// therefore gives no coins, one gem and one cakePowerUp.
inline json Reward(const std::string& name, int coins, int gems = 0, int cakes = 0) {
    return {{"name", name},
            {"kind", "DailyLoginReward"},
            {"coins", coins},
            {"gems", gems},
            {"hearts", 0},
            {"timePowerUp", 0},
            {"customerPowerUp", 0},
            {"coinsMultiplierPowerUp", 0},
            {"instantCookPowerUp", 0},
            {"noBurnPowerUp", 0},
            {"cakePowerUp", cakes},
            {"freezePowerUp", 0},
            {"infiniteLivesTime", 0},
            {"secondChance", 0}};
}

// The level lists go by position in Diner's full ingredient and tool lists. The reward is either
// an asset name or nullptr for none. The new-item flags are sized from the ingredient list, which
// keeps the rule of one flag per entry, and all start false.
inline json Part(const std::string& name, const char* type, bool plate, std::vector<int> ingredients,
                 std::vector<int> tools, json reward) {
    return {{"name", name},
            {"kind", "EventLevel"},
            {"type", type},
            {"plateLevel", plate},
            {"restaurant", "Diner"},
            {"reward", reward},
            {"ingredientLevels", ingredients},
            {"toolLevels", tools},
            {"newIngredients", std::vector<bool>(ingredients.size(), false)}};
}

// Links to an asset called name + ".Event", so whoever adds a variant must add that event part
// too. The caps hold one number per zone, and the wait time is passed in so that levels can differ
// in their tuning as well as in their event part.
inline json Variant(const std::string& name, json caps, float waitTime) {
    return {{"name", name},
            {"kind", "LevelDifficultySO"},
            {"ticketLevel", false},
            {"levelStartTime", 1.0},
            {"numberCustomers", 5},
            {"time", 0},
            {"maxConcurrentCustomers", 2},
            {"customerMovementSpeed", 1.5},
            {"customersWaitTime", waitTime},
            {"increaseTimePercent", 10.0},
            {"queueTime", 2.0},
            {"coins", 30},
            {"dishes", 0},
            {"likes", 0},
            {"combos", 0},
            {"customersCantGo", false},
            {"noBurn", false},
            {"noGarbage", false},
            {"levelCoins", 50},
            {"levelDish", 6},
            {"onePlate", 2.0},
            {"twoPlate", 1.0},
            {"threePlate", 0.0},
            {"maxPlates", caps},
            {"eventLevel", name + ".Event"}};
}

inline json Content() {
    json content = MiniContent();
    json& assets = content["assets"];
    // Adds the variant and its event part together, which keeps the ".Event" link between them
    // intact. It appends through the reference to the array inside content, so nothing has to be
    // copied back.
    auto level = [&assets](const std::string& name, const char* type, bool plate, std::vector<int> ingredients,
                           std::vector<int> tools, json reward, json caps, float waitTime) {
        assets.push_back(Variant(name, caps, waitTime));
        assets.push_back(Part(name + ".Event", type, plate, ingredients, tools, reward));
    };
    // Up to two plates from zone 0 and none from zone 1. The levels that use it give Glass tool
    // level 0, and a zone whose plate tool has level 0 may not have a cap above zero.
    const json closedJuice = {2, 0};
    level("T1", "FOODTRUCK", false, {1, 1, 0, 1, 0, 0}, {1, 1, 0, 0, 0, 0}, "T1.Reward", closedJuice, 30);
    // Compared with T1, only Egg (1 to 2), Pan (1 to 2) and Toaster (0 to 1) rise. Cheese and
    // Bread keep level 1, so the new-item tests find both raised and kept items here.
    level("T2", "FOODTRUCK", false, {2, 1, 0, 1, 0, 0}, {1, 2, 1, 0, 0, 0}, nullptr, closedJuice, 28);
    // The one level here that opens zone 1: Glass, Juicer and Orange all have level 1, which
    // allows its cap of 1.
    level("T3", "FOODTRUCK", true, {2, 1, 1, 1, 0, 1}, {2, 2, 1, 1, 1, 0}, "T3.Reward", {2, 1}, 26);
    level("S1", "SEASONAL", false, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, "S1.Reward", closedJuice, 30);
    level("S2", "SEASONAL", true, {1, 2, 0, 0, 0, 0}, {1, 1, 2, 0, 0, 0}, "S2.Reward", closedJuice, 28);
    // Shared by all festival levels, so they differ only in ingredients and wait time. F1b adds
    // Bacon and Bread to F1a, F2b adds Bread to F2a, and F2c raises Egg to 2.
    const std::vector<int> festivalTools = {1, 1, 1, 0, 0, 0};
    level("F1a", "FOOD_FESTIVAL", false, {1, 1, 0, 0, 0, 0}, festivalTools, nullptr, closedJuice, 30);
    level("F1b", "FOOD_FESTIVAL", false, {1, 1, 1, 1, 0, 0}, festivalTools, nullptr, closedJuice, 29);
    level("F2a", "FOOD_FESTIVAL", false, {1, 0, 0, 0, 0, 0}, festivalTools, nullptr, closedJuice, 28);
    level("F2b", "FOOD_FESTIVAL", false, {1, 0, 0, 1, 0, 0}, festivalTools, nullptr, closedJuice, 27);
    level("F2c", "FOOD_FESTIVAL", false, {2, 0, 0, 1, 0, 0}, festivalTools, nullptr, closedJuice, 26);
    assets.push_back(Reward("T1.Reward", 10));
    assets.push_back(Reward("T3.Reward", 10));
    assets.push_back(Reward("Truck.Finish", 100, 2));
    assets.push_back(Reward("S1.Reward", 0, 1));
    assets.push_back(Reward("S2.Reward", 0, 1, 1));
    assets.push_back(Reward("Season.Finish", 50));
    assets.push_back(Reward("Fest.Reward1", 30));
    assets.push_back(Reward("Spare.Reward", 5));
    assets.push_back({{"name", "Truck"},
                      {"kind", "FoodTruckLevels"},
                      {"foodtruckType", "BASIC"},
                      {"levels", {"T1", "T2", "T3"}},
                      {"finishReward", "Truck.Finish"},
                      {"configuredRemotely", "NONE"}});
    assets.push_back({{"name", "Season"},
                      {"kind", "FoodTruckLevels"},
                      {"foodtruckType", "SEASONAL"},
                      {"levels", {"S1", "S2"}},
                      {"finishReward", "Season.Finish"},
                      {"configuredRemotely", "NONE"}});
    assets.push_back({{"name", "Fest"},
                      {"kind", "FoodFestivalSO"},
                      {"foodFestivalLevels", {{{"levels", {"F1a", "F1b"}}}, {{"levels", {"F2a", "F2b", "F2c"}}}}},
                      {"rewards", {"Fest.Reward1"}},
                      {"configuredRemotely", "NONE"}});
    // Has to be a copy: renaming through a reference would rename Egg itself, and the push_back
    // could move the array's elements while the reference was still in use.
    json stray = MiniAsset(content, "Egg");
    stray["name"] = "Stray";
    assets.push_back(stray);
    // Merged into both exports as separate copies, so a test can change a day in one export
    // without touching the other.
    json dates = {{"startYear", 2025}, {"startMonth", 12}, {"startDay", 1},
                  {"endYear", 2025},   {"endMonth", 12},   {"endDay", 24}};
    json truckExport = {
        {"name", "Truck.Export"}, {"kind", "FoodTruckToJSON"}, {"foodTruck", "Truck"}, {"worldSettings", {"World0"}}};
    truckExport.update(dates);
    assets.push_back(truckExport);
    json festivalExport = {{"name", "Fest.Export"},
                           {"kind", "FoodFestivalToJSON"},
                           {"foodFestival", "Fest"},
                           {"worldSettings", {"World0"}}};
    festivalExport.update(dates);
    assets.push_back(festivalExport);
    return content;
}

class EventContentTest : public GameContentTest {
protected:
    void SetUp() override { Load(Content()); }
    // A fatal failure inside LoadTexts() ends only that helper, so it has to be checked here
    // before a player is started on content that did not load. The sets are looked up in the
    // database and can be connected only after that.
    void Load(const json& content) {
        LoadTexts(MiniContentFiles(content));
        if (HasFatalFailure()) return;
        StartPlayer();
        controller->foodTruck = Tour("Truck");
        controller->seasonalEvent = Tour("Season");
        controller->foodFestival = Festival();
        EnterRestaurant(0, 0, 0);
    }

    LevelDifficultySO* Level(const std::string& name) const { return db.Get<LevelDifficultySO>(name); }
    // Takes the level's name, not the event asset's: Part("T1") follows the link to T1.Event. The
    // level must exist and have an event part. Within the fixture this name hides the free Part()
    // that builds JSON.
    EventLevel* Part(const std::string& level) const { return Level(level)->eventLevel; }
    FoodTruckLevels* Tour(const std::string& name) const { return db.Get<FoodTruckLevels>(name); }
    FoodFestivalSO* Festival() const { return db.Get<FoodFestivalSO>("Fest"); }
    template <class T>
    T* Item(const std::string& name) const {
        return db.Get<T>(name);
    }
    const std::vector<WorldSettingsSO*>& Worlds() const { return controller->worldSettings; }
    // The variant's whole remote form, event part included: equal texts mean equal tuning.
    std::string RemoteText(const std::string& level) const {
        return Level(level)->AsRemoteLevel(Worlds()).ToJsonText();
    }

    // The player's seasonal record takes a seasonal tour, so seasonal levels find their set through it.
    void StartSeasonalTour() {
        // Only the type and the two dates are filled in. The type is what makes the record
        // seasonal, and it is stored as a number, hence the cast.
        PlayFabFoodTruck definition;
        definition.foodTruckType = static_cast<int>(FoodTruckLevelSet::FOODTRUCK_TYPE::SEASONAL);
        definition.startDate = SerializableDateTime(DateTime(2025, 12, 1));
        definition.endDate = SerializableDateTime(DateTime(2025, 12, 24));
        controller->PlayerData()->SeasonalEventData().SetFoodTruckData(definition);
    }
};

}  // namespace event_content
