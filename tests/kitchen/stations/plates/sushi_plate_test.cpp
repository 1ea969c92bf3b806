// The sushi board: rolls once each, and toppings onto the first row with its roll on and no topping yet.
#include "kitchen/stations/plates/sushi_plate.h"

#include <gtest/gtest.h>

#include "kitchen/piece_fixture.h"
#include "data/content/sushi_plate_data_so.h"

namespace {

// Offers rolls and toppings to a board of twelve ingredients and checks where each one lands. The
// indices run in rows of four: 0, 4 and 8 are rolls, and the next index after each is that row's
// tuna. The button carries only index 1, so the board itself turns it into 1, 5 or 9 by the row it
// picks.
class SushiPlateTest : public PieceTest {
protected:
    void SetUp() override {
        PieceTest::SetUp();
        dish = NewDish<SushiPlateDataSO>(PlateType::Sushi, 12);
        board = AddPlate<SushiPlate>(kitchen, "Board", {0, 1.5f, 0}, 12);
        board->InitPlate(dish);
    }
    IngredientSO* At(int index) { return dish->ingredients[index]; }
    bool Shown(int picture) { return board->ingredients[picture]->GetNode()->ActiveSelf(); }

    PlateDataSO* dish = nullptr;
    SushiPlate* board = nullptr;
};

TEST_F(SushiPlateTest, ToppingsLandOnTheFirstOpenRow) {
    IngredientSO* tuna = At(1);  // the first row's tuna: what the topping button carries
    EXPECT_FALSE(board->AddIngredient(tuna)) << "no roll, no row";
    EXPECT_TRUE(board->AddIngredient(At(0)));
    EXPECT_TRUE(board->AddIngredient(At(4)));
    EXPECT_FALSE(board->AddIngredient(At(4))) << "the same roll twice";

    EXPECT_TRUE(board->AddIngredient(tuna));
    EXPECT_TRUE(Shown(1));
    // Row 0 already has its topping, so this tuna moves on to row 1 and is stored as 4 + 1 = 5.
    EXPECT_TRUE(board->AddIngredient(tuna));
    EXPECT_TRUE(Shown(5)) << "the second tuna goes to row 1, as that row's tuna";
    EXPECT_EQ(board->PlateElements().back(), At(5));
    EXPECT_FALSE(board->AddIngredient(At(2))) << "both rows are topped, even with another topping";
    int sounds = Count(StationSound::Food2Dish);

    // A third roll opens a row again after the refusal, so the tuna below lands at 8 + 1 = 9.
    EXPECT_TRUE(board->AddIngredient(At(8)));
    EXPECT_TRUE(board->AddIngredient(tuna));
    EXPECT_TRUE(Shown(9));
    EXPECT_EQ(board->PlateElements(), (std::vector<IngredientSO*>{At(0), At(4), At(1), At(5), At(8), At(9)}));
    EXPECT_EQ(Count(StationSound::Food2Dish), sounds + 2) << "refusals play nothing";
}

}  // namespace
