// The burger's order icon: its top bun climbs by each ordered layer from where the template put it, whatever the
// icon showed before, and only the ordered pictures show.
#include "kitchen/customers/customer_burger_menu_plate.h"

#include <gtest/gtest.h>

#include "data/content/burger_plate_data_so.h"
#include "data/content/dish_ingredients.h"
#include "kitchen/piece_fixture.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/scene/kitchen_templates.h"
#include "platform/engine/resources.h"

namespace {

using Layer = BurgersIngredients;

class CustomerBurgerMenuPlateTest : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        dish = NewDish<BurgerPlateDataSO>(PlateType::Burger, 4);
        RegisterOrderIconTemplate(*dish, nullptr);
        auto tree = engine::Resources::Build(OrderIconTemplatePath(PlateType::Burger));
        ASSERT_TRUE(tree);
        icon = engine::Instantiate(std::move(tree), kitchen)->GetComponent<CustomerBurgerMenuPlate>();
        ASSERT_NE(icon, nullptr) << "the burger dish gets the burger icon";
        icon->InitCustomerMenuPlate(dish);
    }
    std::vector<IngredientSO*> Order(std::initializer_list<Layer> layers) {
        std::vector<IngredientSO*> order;
        for (Layer layer : layers) order.push_back(dish->ingredients[static_cast<size_t>(layer)]);
        return order;
    }

    PlateDataSO* dish = nullptr;
    CustomerBurgerMenuPlate* icon = nullptr;
};

TEST_F(CustomerBurgerMenuPlateTest, TheTopBunClimbsByEachOrderedLayerFromItsRestingPlace) {
    ASSERT_EQ(icon->BunRect(), icon->plateElements[static_cast<size_t>(Layer::Buns)]->GetNode());
    const engine::Vec2 rest = icon->OrigBunPos();
    struct Case {
        std::initializer_list<Layer> order;
        engine::Vec2 bun;
    };
    // Each order starts again from the resting place: the offsets of an earlier order do not stay.
    const Case cases[] = {
        {{Layer::Buns, Layer::Meat, Layer::Cheese, Layer::Salad}, rest + icon->meat + icon->cheese + icon->salad},
        {{Layer::Buns, Layer::Meat}, rest + icon->meat},
        {{Layer::Buns, Layer::Meat, Layer::Salad}, rest + icon->meat + icon->salad},
        {{Layer::Buns, Layer::Meat, Layer::Cheese}, rest + icon->meat + icon->cheese},
    };
    for (const Case& c : cases) {
        std::vector<IngredientSO*> order = Order(c.order);
        icon->EnablePlate(order);
        EXPECT_EQ(icon->BunPosition(), c.bun) << order.size() << " layers";
        for (size_t i = 0; i < dish->ingredients.size(); ++i) {
            bool ordered = std::find(order.begin(), order.end(), dish->ingredients[i]) != order.end();
            EXPECT_EQ(icon->plateElements[i]->GetNode()->ActiveSelf(), ordered) << i;
        }
    }
    EXPECT_NE(icon->meat, (engine::Vec2{0, 0})) << "the template gives the layers their offsets";
}

// Laid out as a kitchen's burger plate (a whole plate twice the icon's size), every copy of the icon shows the
// bottom bun exactly when the buns are ordered and climbs by the plate's offsets at the icon's scale.
TEST_F(CustomerBurgerMenuPlateTest, ALaidOutIconsCopiesShowTheBottomBunWithTheBunsAndClimbAtItsScale) {
    DishLayout layout;
    layout.plate = {"", "Plate/Burger", {0, 0}, {2, 2}, 0};
    for (int i = 0; i < 4; ++i)
        layout.ingredients.push_back({"Food/Burger/Layer", "", {0, 0.1f * i}, {1, 0.2f}, i + 1});
    layout.bottomBun = DishPicture{"Food/Burger/BottomBun", "", {0, -0.4f}, {1, 0.3f}, 1};
    layout.meat = {0, 0.2f};
    auto laid = BuildOrderIcon(PlateType::Burger, layout);
    ASSERT_TRUE(laid);
    engine::Node* copy = engine::Instantiate(*engine::Instantiate(std::move(laid), kitchen), kitchen);
    auto* burger = copy ? copy->GetComponent<CustomerBurgerMenuPlate>() : nullptr;
    ASSERT_TRUE(burger && burger->bottomBun);
    burger->InitCustomerMenuPlate(dish);
    EXPECT_EQ(burger->meat, (engine::Vec2{0, 0.1f})) << "half the plate's offset: the plate fills the icon";
    for (bool buns : {true, false}) {
        burger->EnablePlate(buns ? Order({Layer::Buns, Layer::Meat}) : Order({Layer::Meat}));
        EXPECT_EQ(burger->bottomBun->ActiveSelf(), buns);
        EXPECT_EQ(burger->BunPosition(), burger->OrigBunPos() + burger->meat);
    }
    EXPECT_EQ(burger->OrigBunPos(), (engine::Vec2{0, 0.05f}));
}

}  // namespace
