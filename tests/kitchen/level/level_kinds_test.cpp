// The per-world level kinds read their caps, ingredient choices and scripted customers by name.
#include <nlohmann/json.hpp>

#include "data/content/burgers_level_so.h"
#include "data/content/donuts_level_so.h"
#include "data/content/lucky_duck_level_so.h"
#include "data/content/sushi_level_so.h"
#include "support/game_content_fixture.h"

namespace {

// Returns the base fields that the levels here share as one JSON object. nlohmann reads a brace
// list as an object when each element is a pair starting with a string, and as an array otherwise.
// A test adds the fields of its kind with update(), which keeps these and replaces a key given
// again.
nlohmann::json Base(const std::string& name, const std::string& kind) {
    return {{"name", name},
            {"kind", kind},
            {"ticketLevel", false},
            {"levelStartTime", 1},
            {"numberCustomers", 3},
            {"time", 0},
            {"maxConcurrentCustomers", 2},
            {"customerMovementSpeed", 1},
            {"customersWaitTime", 20},
            {"increaseTimePercent", 0},
            {"queueTime", 1},
            {"coins", 10},
            {"dishes", 0},
            {"likes", 0},
            {"combos", 0},
            {"customersCantGo", false},
            {"noBurn", false},
            {"noGarbage", false},
            {"levelCoins", 20},
            {"levelDish", 3},
            {"onePlate", 1},
            {"twoPlate", 0},
            {"threePlate", 0},
            {"maxPlates", {1}}};
}

class LevelKindsTest : public GameContentTest {};

// Puts one asset of each of the four kinds into one document, so each kind must find its own
// fields beside the shared ones, and reads them back by asset name and level type.
TEST_F(LevelKindsTest, ReadTheirOwnFields) {
    auto donuts = Base("Donuts", "DonutsLevelSO");
    donuts.update({{"maxClientDonuts", 2}, {"maxClientSmoothies", 1}});
    auto burgers = Base("Burgers", "BurgersLevelSO");
    // The three opening braces are the customer list, its one customer and that customer's first
    // field; without the middle pair the list itself would turn into an object. An empty list is
    // written as array(), because an empty brace pair gives null.
    burgers.update({{"burgerCustomers",
                     {{{"customerCoke", 1},
                       {"customerCake", 0},
                       {"customerBurgersIngredients", {"Buns", "Meat"}},
                       {"customerChickenIngredients", nlohmann::json::array()}}}},
                    {"maxClientBurgers", 2},
                    {"maxClientChicken", 1},
                    {"maxClientCake", 0},
                    {"maxClientCoke", 1},
                    {"burgersIngredients", {"Meat", "Buns", "Cheese"}},
                    {"chickenIngredients", {"Chicken", "Dish"}}});
    auto sushi = Base("Sushi", "SushiLevelSO");
    sushi.update({{"sushiCustomers", nlohmann::json::array()},
                  {"maxClientSushi", 2},
                  {"maxClientRamen", 1},
                  {"maxClientTea", 1},
                  {"sushiIngredients", {"Sushi_3", "Salmon_3"}},
                  {"ramenIngredients", {"Ramen"}}});
    auto duck = Base("Duck", "LuckyDuckLevelSO");
    duck.update({{"luckyDuckCustomers",
                  {{{"customerChampagne", 1},
                    {"customerCroqueMonsieurIngredients", {"Sandwich", "Raclette"}},
                    {"customerDuckIngredients", {"Fruit"}},
                    {"customerMacaron", 0}}}},
                 {"preparedSandwichIngredients", {"Sandwich"}},
                 {"maxClientCroqueMonsieur", 1},
                 {"maxClientDuck", 1},
                 {"maxClientMacaron", 0},
                 {"maxClientChampagne", 1},
                 {"croqueMonsieurIngredients", {"Vegerables"}},
                 {"duckIngredients", {"Duck", "Sauce"}}});
    nlohmann::json doc = {{"assets", {donuts, burgers, sushi, duck}}};
    LoadTexts({{"levels.json", doc.dump()}});

    EXPECT_EQ(db.Get<DonutsLevelSO>("Donuts")->maxClientSmoothies, 1);
    auto* b = db.Get<BurgersLevelSO>("Burgers");
    // Stops the test on a wrong count, since the next check indexes the list.
    ASSERT_EQ(b->burgerCustomers.size(), 1u);
    EXPECT_EQ(b->burgerCustomers[0].customerBurgersIngredients,
              (std::vector<BurgersIngredients>{BurgersIngredients::Buns, BurgersIngredients::Meat}));
    // This is the level's own list; the customer's chicken list is empty, so a mix-up of the two
    // would fail here.
    EXPECT_EQ(b->chickenIngredients,
              (std::vector<ChickenIngredients>{ChickenIngredients::Chicken, ChickenIngredients::Dish}));
    EXPECT_FLOAT_EQ(b->customersWaitTime, 20);  // the base fields come along
    EXPECT_EQ(db.Get<SushiLevelSO>("Sushi")->sushiIngredients,
              (std::vector<SushiIngredients>{SushiIngredients::Sushi_3, SushiIngredients::Salmon_3}));
    auto* d = db.Get<LuckyDuckLevelSO>("Duck");
    ASSERT_EQ(d->luckyDuckCustomers.size(), 1u);
    // The customer's list is Sandwich, Raclette, so index 1 also shows that the order of the JSON
    // is kept.
    EXPECT_EQ(d->luckyDuckCustomers[0].customerCroqueMonsieurIngredients[1], CroqueMonsieurIngredients::Raclette);
    EXPECT_EQ(d->duckIngredients, (std::vector<DuckIngredients>{DuckIngredients::Duck, DuckIngredients::Sauce}));
}

TEST_F(LevelKindsTest, AnUnknownIngredientNameIsRefused) {
    auto sushi = Base("Sushi", "SushiLevelSO");
    // The same fields as the sushi level above, with Sushi_4 as the one name that is not accepted,
    // so the refusal comes from that field.
    sushi.update({{"sushiCustomers", nlohmann::json::array()},
                  {"maxClientSushi", 2},
                  {"maxClientRamen", 1},
                  {"maxClientTea", 1},
                  {"sushiIngredients", {"Sushi_4"}},
                  {"ramenIngredients", {"Ramen"}}});
    // The kinds are registered here and the database's own LoadTexts is called directly, because
    // the test needs its false result.
    RegisterContentKinds(db);
    EXPECT_FALSE(db.LoadTexts({{"levels.json", nlohmann::json({{"assets", {sushi}}}).dump()}}));
    // The message must give the text's name, the asset with the field, and the accepted names.
    // Only the start of that list is compared, so names added after Tuna_1 do not break the test.
    EXPECT_NE(db.ErrorReport().find("levels.json: Sushi.sushiIngredients: must be an array of: Sushi_1, Tuna_1"),
              std::string::npos)
        << db.ErrorReport();
}

}  // namespace
