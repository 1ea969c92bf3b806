// The Lucky Duck's level manager: the zones a level leaves out hidden (and the raclette when the croque-monsieurs
// have none), and the scripted customers' orders put first.
#include "kitchen/level/lucky_duck_game_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/lucky_duck_level_so.h"
#include "data/content/plate_data_so.h"
#include "kitchen/customers/game_menu.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/node.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"

namespace {

// One level to try: the caps of three zones, the croque-monsieur ingredients and what is expected
// of the raclette. Cases are brace-initialised in this field order. The name becomes the end of
// the test's name, so it may hold just letters, digits and underscores.
struct DuckCase {
    const char* name;
    int croque, duck, macaron;
    std::vector<std::string> croqueIngredients;
    bool raclette;  // the raclette station shows
};

class LuckyDuckGameManagerTest : public LevelTest {
protected:
    // Returns the recipe of the level without running it: the zone pointers below stay null until
    // the level is started and wireManager is called.
    Setup DuckLevel(const DuckCase& c, nlohmann::json customers = nlohmann::json::array()) {
        Setup setup;
        // Copies the case and the customers into the lambda, which runs after this method has
        // returned.
        setup.edit = [=](nlohmann::json& content) {
            nlohmann::json& level = MiniAsset(content, "Diner.L1.0");
            level["kind"] = "LuckyDuckLevelSO";
            level["luckyDuckCustomers"] = customers;
            level["preparedSandwichIngredients"] = nlohmann::json::array();
            level["maxClientCroqueMonsieur"] = c.croque;
            level["maxClientDuck"] = c.duck;
            level["maxClientMacaron"] = c.macaron;
            // Stays at 0 in each case, and the zone is still expected to show.
            level["maxClientChampagne"] = 0;
            level["croqueMonsieurIngredients"] = c.croqueIngredients;
            level["duckIngredients"] = nlohmann::json::array({"Duck"});
        };
        setup.manager = [](engine::Node* kitchen) { return kitchen->AddComponent<LuckyDuckGameManager>(); };
        // The cast holds because setup.manager above creates this very class. The raclette hangs
        // below the croque-monsieur zone's node, so hiding that zone hides it too.
        setup.wireManager = [this](GameManager& manager, engine::Node* kitchen) {
            auto& duck = static_cast<LuckyDuckGameManager&>(manager);
            duck.croqueMonsieurZone = croque = kitchen->AddChild("CroqueMonsieurZone")->AddComponent<Zone>();
            duck.raclette = raclette = croque->GetNode()->AddChild("Raclette");
            duck.duckZone = duckZone = kitchen->AddChild("DuckZone")->AddComponent<Zone>();
            duck.macaronZone = macaron = kitchen->AddChild("MacaronZone")->AddComponent<Zone>();
            duck.champagneZone = champagne = kitchen->AddChild("ChampagneZone")->AddComponent<Zone>();
        };
        return setup;
    }
    // Valid for a level started from DuckLevel, whose manager is of this class.
    LuckyDuckGameManager& Duck() { return static_cast<LuckyDuckGameManager&>(Manager()); }
    // Asks for the state in the hierarchy and not the node's own flag, so a raclette below a
    // hidden zone counts as hidden.
    static bool Shown(const engine::Node* node) { return node->ActiveInHierarchy(); }

    Zone* croque = nullptr;
    engine::Node* raclette = nullptr;
    Zone* duckZone = nullptr;
    Zone* macaron = nullptr;
    Zone* champagne = nullptr;
};

class LuckyDuckZonesTest : public LuckyDuckGameManagerTest, public ::testing::WithParamInterface<DuckCase> {};

TEST_P(LuckyDuckZonesTest, ZonesAndTheRacletteFollowTheLevel) {
    const DuckCase& c = GetParam();
    ASSERT_TRUE(StartLevel(DuckLevel(c)));
    Frames(1);
    // A zone shows when its cap is above 0: with caps 2, 1 and 0 the croque-monsieur and duck
    // zones show and the macaron zone does not.
    EXPECT_EQ(Shown(croque->GetNode()), c.croque > 0);
    EXPECT_EQ(Shown(raclette), c.raclette);
    EXPECT_EQ(Shown(duckZone->GetNode()), c.duck > 0);
    EXPECT_EQ(Shown(macaron->GetNode()), c.macaron > 0);
    EXPECT_TRUE(Shown(champagne->GetNode())) << "the champagne zone is never hidden";
}

INSTANTIATE_TEST_SUITE_P(
    Caps, LuckyDuckZonesTest,
    ::testing::Values(DuckCase{"WithRaclette", 1, 1, 1, {"Sandwich", "Raclette"}, true},
                      DuckCase{"CroqueMonsieurWithoutRaclette", 2, 1, 0, {"Sandwich", "Vegerables"}, false},
                      // A hidden zone hides its raclette with it; the ingredient list is not asked then.
                      DuckCase{"NoCroqueMonsieur", 0, 0, 1, {"Sandwich"}, false}),
    [](const ::testing::TestParamInfo<DuckCase>& info) { return std::string(info.param.name); });

TEST_F(LuckyDuckGameManagerTest, ScriptedCustomersOrdersComeFirst) {
    // Customer 0 asks for two croque-monsieurs and one duck dish, customer 1 for a champagne and
    // one duck dish.
    nlohmann::json customers = {{{"customerChampagne", 0},
                                 {"customerCroqueMonsieurIngredients", {"Sandwich", "Vegerables"}},
                                 {"customerDuckIngredients", {"Fruit"}},
                                 {"customerMacaron", 0}},
                                {{"customerChampagne", 1},
                                 {"customerCroqueMonsieurIngredients", nlohmann::json::array()},
                                 {"customerDuckIngredients", {"Duck"}},
                                 {"customerMacaron", 0}}};
    ASSERT_TRUE(StartLevel(DuckLevel({"Scripted", 1, 1, 1, {"Sandwich"}, false}, customers)));
    Frames(1);
    // The small set's egg zone stands for both dishes: Egg is the base, Cheese and Bacon the choices 1 and 2.
    Duck().croqueMonsieurZone = Duck().zones[0];
    Duck().duckZone = Duck().zones[0];
    const PlateDataSO* eggs = Duck().zones[0]->PlateData();
    ASSERT_NE(eggs, nullptr);
    // Copies the third order's pointer before InitTutorial changes the list, so the last check can
    // tell that very order from a new one; at() throws when there are fewer than three.
    auto third = Duck().gameMenu->RestaurantCustomers().at(2);
    // Runs after the zones are swapped, since the ingredients and plate type of the scripted lines
    // come from the zones' dish.
    Duck().InitTutorial();

    const auto& orders = Duck().gameMenu->RestaurantCustomers();
    // Turns an order into one ingredient list per line; the lists hold pointers, so equal means
    // the same assets.
    auto lines = [](const CustomerMenu& order) {
        std::vector<std::vector<IngredientSO*>> all;
        for (const auto& line : order.CustomerPlates()) all.push_back(line->PlateIngredients());
        return all;
    };
    IngredientSO* base = eggs->ingredients[0];
    // Sandwich gives the base alone, Vegerables the base with choice 2, and Fruit the base with
    // choice 1.
    EXPECT_EQ(lines(*orders[0]), (std::vector<std::vector<IngredientSO*>>{
                                     {base}, {base, eggs->ingredients[2]}, {base, eggs->ingredients[1]}}))
        << "croque-monsieur lines first, then duck lines";
    // The Duck choice gives the bare base; the champagne adds no line here.
    EXPECT_EQ(lines(*orders[1]), (std::vector<std::vector<IngredientSO*>>{{base}}));
    EXPECT_TRUE(orders[0]->IsTutorialCustomerMenu());
    EXPECT_EQ(orders[0]->CustomerPlates()[0]->PlateType(), eggs->plateType);
    EXPECT_EQ(orders[2], third) << "orders after the scripted ones stay";
}

}  // namespace
