// Order icons: the ingredients they show, the serving clip's check flag, and the flight of a sold plate.
#include "kitchen/customers/customer_menu_plate.h"

#include "data/content/ingredient_so.h"
#include "data/content/restaurant_so.h"
#include "kitchen/customers/customer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "support/level_fixture.h"

namespace {

// Checks the order icon from its flight formulas up to a plate sold in a running level. The
// formulas are static and need no level, so they are tested without a fixture; the other cases
// start a level and take icons from its manager, or from a sale. Time is counted in frames at 60 a
// second, which makes the clip's event and the length of a flight exact enough to bound.
TEST(CustomerMenuPlateFlightTest, ShapesTheFlightByItsLength) {
    // Short flights keep the floor, long ones the ceiling, and the values run straight between.
    for (float d : {0.0f, 79.0f}) {
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightTime(d), 0.18f);
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightArc(d), 80);
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightSide(d), 8);
    }
    for (float d : {520.0f, 900.0f}) {
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightTime(d), 0.26f);
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightArc(d), 160);
        EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightSide(d), 24);
    }
    // Each value is halfway between its floor and ceiling, for example 0.22 between 0.18 and 0.26.
    // The halfway distances differ (320, 310 and 300), so the three curves do not share one range.
    EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightTime(320), 0.22f);
    EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightArc(310), 120);
    EXPECT_FLOAT_EQ(CustomerMenuPlate::FlightSide(300), 16);
}

// A suite name apart from the flight test's, because GoogleTest does not let TEST and TEST_F share
// one.
class CustomerMenuPlateTest : public LevelTest {};

TEST_F(CustomerMenuPlateTest, ShowsExactlyTheOrderedIngredients) {
    ASSERT_TRUE(StartLevel({}));
    CustomerMenuPlate* icon = Manager().GetCustomerMenuPlate(PlateType::Egg);
    ASSERT_NE(icon, nullptr);
    const auto& dish = restaurant->zones[0]->plate->ingredients;
    // Leaves out the ingredient between the two, so an icon that merely showed the first few
    // pictures would fail.
    icon->EnablePlate(std::vector<IngredientSO*>{dish[0], dish[2]});
    // Stops the test before the loop could index past the pictures; picture i stands for
    // ingredient i of the dish.
    ASSERT_EQ(icon->plateElements.size(), dish.size());
    for (size_t i = 0; i < dish.size(); ++i) {
        EXPECT_EQ(icon->plateElements[i]->GetNode()->ActiveSelf(), i == 0 || i == 2) << i;
    }
    EXPECT_FALSE(icon->EnableCheck());
    EXPECT_EQ(icon->ToString(), "PlateType: Egg Ingredients: Egg (IngredientSO), Bacon (IngredientSO), ");
}

TEST_F(CustomerMenuPlateTest, TheServingClipSetsTheCheckFlagHalfwayThrough) {
    ASSERT_TRUE(StartLevel({}));
    CustomerMenuPlate* icon = Manager().GetCustomerMenuPlate(PlateType::Egg);
    icon->PlayServeAnimation();
    // 14 frames are about 0.233 s, one frame short of the event.
    Frames(14);
    EXPECT_FALSE(icon->EnableCheck());
    Frames(1);  // its event sits at 0.25 s
    EXPECT_TRUE(icon->EnableCheck());
}

TEST_F(CustomerMenuPlateTest, AFlightWhoseTargetGoesAwayHidesWithoutServing) {
    ASSERT_TRUE(StartLevel({.edit = [](nlohmann::json&) {}}));
    ASSERT_TRUE(RunUntil([&] { return !ReadyCustomers().empty(); }, 10));
    Customer* customer = ReadyCustomers().front();
    CustomerMenuPlate* target = customer->CustomerMenuPlates().front();
    CustomerMenuPlate* flying = Manager().GetCustomerMenuPlate(target->PlateType());
    flying->EnablePlate(target->PlateIngredients());
    flying->InitMove(target, {0, -2, 0});
    // Five frames are about 0.083 s, less than the shortest flight of 0.18 s, so the icon is still
    // on its way when its target is hidden.
    Frames(5);
    EXPECT_TRUE(flying->GetNode()->ActiveSelf());
    target->GetNode()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(flying->GetNode()->ActiveSelf());
    // A full second outlasts the longest trip, so a serving that was only delayed would still be
    // counted.
    Frames(60);
    EXPECT_EQ(events.Count("Customer.OnCustomerDish"), 0);
}

TEST_F(CustomerMenuPlateTest, ALandingFlightHandsTheLineToItsCustomer) {
    ASSERT_TRUE(StartLevel({}));
    ASSERT_TRUE(RunUntil([&] { return !ReadyCustomers().empty(); }, 10));
    Customer* customer = ReadyCustomers().front();
    CustomerMenuPlate* icon = Sell(*customer->Menu().CustomerPlates().front());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Customer(), customer);
    // Growing 0.075 s, flying 0.18 to 0.26 s, the impact's 0.14 s: then the serving starts.
    long long sold = engine::Time::FrameCount();
    ASSERT_TRUE(RunUntil([&] { return events.Count("Customer.OnCustomerDish") == 1; }, 1));
    long long frames = engine::Time::FrameCount() - sold;
    // The shortest trip is 0.075 + 0.18 + 0.14 = 0.395 s, about 23.7 frames, and the longest 0.475
    // s, or 28.5; the bounds round these outwards.
    EXPECT_GE(frames, 23);
    EXPECT_LE(frames, 29);
}

}  // namespace
