// The burger plate: the top bun rises by each layer's offset and drops back when the plate is emptied.
#include "kitchen/stations/plates/burgers_plate.h"

#include <gtest/gtest.h>

#include "data/content/burger_plate_data_so.h"
#include "kitchen/piece_fixture.h"
#include "platform/ui/rect_transform.h"

namespace {

// Sets up one burger plate with four ingredients and follows its top bun as layers are added,
// refused and cleared. The bun's position is the state under test: each accepted layer shifts it
// by that layer's offset, and ClearPlate returns it to the resting position given in SetUp. The
// plate is initialised with its dish last, after the buns and offsets are in place.
class BurgersPlateTest : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        auto node = BuildPlate<BurgersPlate>("Burger", {0, 1.5f, 0}, 4);
        burger = node->GetComponent<BurgersPlate>();
        engine::Node* bottom = node->AddChild("BottomBun");
        bottom->SetActive(false);
        burger->bottomBun = bottom;
        top = node->AddChild("TopBun")->AddComponent<engine::RectTransform>();
        // The resting position is set before the plate is instantiated and initialised, since
        // BunOrigPos is expected to return exactly this value.
        top->SetAnchoredPosition(kRest);
        burger->topBun = top;
        // The offsets are sums of powers of two, which floats hold exactly, so the positions can
        // be compared with EXPECT_EQ.
        burger->meat = {0, 0.25f};
        burger->cheese = {0, 0.125f};
        burger->salad = {0.0625f, 0.5f};
        engine::Instantiate(std::move(node), kitchen);
        dish = NewDish<BurgerPlateDataSO>(PlateType::Burger, 4);
        burger->InitPlate(dish);
    }
    // The enum's value is the index into the dish's ingredients, so the dish must keep them in the
    // enum's order.
    IngredientSO* Layer(BurgersIngredients which) { return dish->ingredients[static_cast<int>(which)]; }

    static constexpr engine::Vec2 kRest{0, 0.5f};
    BurgersPlate* burger = nullptr;
    engine::RectTransform* top = nullptr;
    PlateDataSO* dish = nullptr;
};

TEST_F(BurgersPlateTest, LayersRaiseTheTopBunByTheirOffsetsAndClearingPutsItBack) {
    EXPECT_EQ(burger->BunOrigPos(), kRest);
    EXPECT_FALSE(burger->AddIngredient(Layer(BurgersIngredients::Meat))) << "the buns come first";
    EXPECT_EQ(top->AnchoredPosition(), kRest) << "a refused layer moves nothing";

    EXPECT_TRUE(burger->AddIngredient(Layer(BurgersIngredients::Buns)));
    EXPECT_TRUE(burger->bottomBun->ActiveSelf());
    EXPECT_EQ(top->AnchoredPosition(), kRest) << "the buns leave the top bun where it is";
    EXPECT_TRUE(burger->AddIngredient(Layer(BurgersIngredients::Meat)));
    EXPECT_EQ(top->AnchoredPosition(), (engine::Vec2{0, 0.75f}));
    EXPECT_TRUE(burger->AddIngredient(Layer(BurgersIngredients::Cheese)));
    EXPECT_TRUE(burger->AddIngredient(Layer(BurgersIngredients::Salad)));
    // From the rest at (0, 0.5), y grows by 0.25 for meat, 0.125 for cheese and 0.5 for salad,
    // giving 1.375. Only the salad moves x, by 0.0625.
    EXPECT_EQ(top->AnchoredPosition(), (engine::Vec2{0.0625f, 1.375f})) << "offsets add up layer by layer";
    // A second salad is refused as a duplicate, and a refused layer must not shift the bun again.
    EXPECT_FALSE(burger->AddIngredient(Layer(BurgersIngredients::Salad)));
    EXPECT_EQ(top->AnchoredPosition(), (engine::Vec2{0.0625f, 1.375f}));
    // One sound for each accepted ingredient: buns, meat, cheese and salad. The two refusals stay
    // silent.
    EXPECT_EQ(Count(StationSound::Food2Dish), 4);

    burger->ClearPlate();
    EXPECT_EQ(top->AnchoredPosition(), kRest);
    EXPECT_FALSE(burger->bottomBun->ActiveSelf());
    EXPECT_TRUE(burger->IsPlateFree());
    EXPECT_FALSE(burger->ingredients[static_cast<int>(BurgersIngredients::Meat)]->GetNode()->ActiveSelf());
}

}  // namespace
