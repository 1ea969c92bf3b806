// Selling from a nachos plate in a running level: one portion per sale, the plate's variant stays on it.
#include "kitchen/stations/plates/nachos_plate.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/zone_data_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "support/level_fixture.h"
#include "support/mini_content.h"

namespace {

TEST_F(LevelTest, ANachosPlateSellsOnePortionAtATimeAndKeepsItsVariant) {
    Setup setup;
    // Only the egg alone is on the menu: every egg line is the plate's variant.
    setup.edit = [](nlohmann::json& content) { MiniAsset(content, "Cheese")["unlockLevel"] = 2; };
    ASSERT_TRUE(StartLevel(setup));
    PlateDataSO* eggs = restaurant->zones[0]->plate;
    auto* nachos = kitchen->AddChild("Nachos")->AddComponent<NachosPlate>();
    nachos->InitPlate(eggs, 0);
    ASSERT_EQ(nachos->PlateElements(), (std::vector<IngredientSO*>{eggs->ingredients[0]}));
    ASSERT_TRUE(RunUntil([this] { return !ReadyCustomers().empty(); }, 30));

    nachos->SellPlate();
    EXPECT_EQ(Manager().CurrentDishes(), 0) << "no portion, no sale";
    nachos->AddIngredient(nullptr);
    nachos->AddIngredient(nullptr);
    ASSERT_EQ(nachos->CurrentQuantity(), 2);
    nachos->SellPlate();
    EXPECT_EQ(nachos->CurrentQuantity(), 1);
    EXPECT_EQ(nachos->PlateElements(), (std::vector<IngredientSO*>{eggs->ingredients[0]}));
    EXPECT_FLOAT_EQ(nachos->lastTimeSell, 0) << "a nachos sale leaves the throw-away open";
    ASSERT_TRUE(RunUntil([this] { return Manager().CurrentDishes() == 1; }, 5)) << "the served portion arrives";
}

}  // namespace
