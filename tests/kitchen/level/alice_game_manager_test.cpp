// The tea party's level manager: its own level kind, and the dish zones a level leaves out hidden while the drink
// zone always stays.
#include "kitchen/level/alice_game_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/content/alice_level_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/node.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"

namespace {

// Starts a small level as a tea party level with given dish caps, runs one frame and compares
// which zones are still visible. AliceLevel only fills a Setup with callbacks; StartLevel makes a
// running level of it, and the zone pointers the test reads are filled by the wiring callback. A
// second test puts the same manager on an unconverted level and expects an error and no customers.
struct AliceCase {
    const char* name;
    int basquet, toast, cake;
};

class AliceGameManagerTest : public LevelTest, public ::testing::WithParamInterface<AliceCase> {
protected:
    // The small set's first level as a tea party level with those caps (no drinks either: the drink zone stays).
    Setup AliceLevel(int basquetCap, int toastCap, int cakeCap) {
        Setup setup;
        // The caps are captured by value because this callback is stored in the returned Setup and
        // outlives the parameters.
        setup.edit = [=](nlohmann::json& content) {
            nlohmann::json& level = MiniAsset(content, "Diner.L1.0");
            level["kind"] = "AliceLevelSO";
            level["aliceCustomers"] = nlohmann::json::array();
            level["maxClientBasquet"] = basquetCap;
            level["maxClientToast"] = toastCap;
            level["maxClientCake"] = cakeCap;
            // Zero in all the cases, so a visible drink zone cannot be put down to its cap.
            level["maxClientDrink"] = 0;
            level["basquetIngredients"] = nlohmann::json::array();
            level["toastIngredients"] = {"Meat", "Taco"};
            level["cakeIngredients"] = nlohmann::json::array();
        };
        setup.manager = [](engine::Node* kitchen) { return kitchen->AddComponent<AliceGameManager>(); };
        setup.wireManager = [this](GameManager& manager, engine::Node* kitchen) {
            // The cast is unchecked and holds only because the manager callback above adds an
            // AliceGameManager.
            auto& alice = static_cast<AliceGameManager&>(manager);
            // The small set's zones play the level; the tea party's zones are stand-ins here.
            alice.basquetZone = basquet = kitchen->AddChild("BasquetZone")->AddComponent<Zone>();
            alice.toastZone = toast = kitchen->AddChild("ToastZone")->AddComponent<Zone>();
            alice.cakeZone = cake = kitchen->AddChild("CakeZone")->AddComponent<Zone>();
            alice.drinkZone = drink = kitchen->AddChild("DrinkZone")->AddComponent<Zone>();
        };
        return setup;
    }
    static bool Shown(const Zone* zone) { return zone->GetNode()->ActiveSelf(); }

    // Null until the wiring callback has run, so Shown must not be called on these before
    // StartLevel.
    Zone* basquet = nullptr;
    Zone* toast = nullptr;
    Zone* cake = nullptr;
    Zone* drink = nullptr;
};

TEST_P(AliceGameManagerTest, ZonesOfDishesTheLevelLeavesOutAreHidden) {
    const AliceCase& c = GetParam();
    ASSERT_TRUE(StartLevel(AliceLevel(c.basquet, c.toast, c.cake)));
    auto& manager = static_cast<AliceGameManager&>(Manager());
    ASSERT_NE(manager.Level(), nullptr);
    EXPECT_EQ(manager.Level()->toastIngredients.size(), 2u);
    Frames(1);  // the manager's first frame sets the zones up
    // A cap above zero means shown: NoToast has caps 1, 0, 1, so basquet and cake stay and toast
    // is hidden.
    EXPECT_EQ(Shown(basquet), c.basquet > 0);
    EXPECT_EQ(Shown(toast), c.toast > 0);
    EXPECT_EQ(Shown(cake), c.cake > 0);
    EXPECT_TRUE(Shown(drink)) << "the drink zone is never hidden";
    EXPECT_NE(manager.zones[0]->PlateData(), nullptr) << "every zone got the base set-up first";
}

INSTANTIATE_TEST_SUITE_P(Caps, AliceGameManagerTest,
                         ::testing::Values(AliceCase{"NoToast", 1, 0, 1}, AliceCase{"NoBasquetNoCake", 0, 2, 0},
                                           AliceCase{"DrinksOnly", 0, 0, 0}, AliceCase{"Everything", 1, 1, 1}),
                         [](const ::testing::TestParamInfo<AliceCase>& info) { return std::string(info.param.name); });

TEST_F(LevelTest, AliceManagerRefusesALevelOfAnotherKind) {
    Setup setup;
    // Only the manager is replaced. With no edit the level keeps its own kind, which this manager
    // refuses.
    setup.manager = [](engine::Node* kitchen) { return kitchen->AddComponent<AliceGameManager>(); };
    ASSERT_TRUE(StartLevel(setup));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid type"));
    // Gives a level that did start the time to queue a customer, so that an empty queue proves
    // something.
    Seconds(5);
    EXPECT_TRUE(Manager().CustomerQueue().empty()) << "the level does not start";
    EXPECT_EQ(Manager().zones[0]->PlateData(), nullptr);
}

}  // namespace
