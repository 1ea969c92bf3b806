// A drink: one combination, one ingredient, once.
#include "data/content/drink_plate_data_so.h"

#include <gtest/gtest.h>

#include "data/content/ingredient_so.h"

namespace {

TEST(DrinkPlateTest, OffersTheDrinkAloneAndTakesItOnce) {
    IngredientSO juice, stranger;
    DrinkPlateDataSO drink;
    drink.ingredients = {&juice};
    EXPECT_EQ(drink.AllCombinations(), (std::vector<std::vector<int>>{{0}}));
    // The glass starts empty, so the first refusal can only concern the ingredient itself, and the
    // last one comes from the juice already being there. The final check shows that neither
    // refusal changed the glass.
    std::vector<IngredientSO*> glass;
    EXPECT_FALSE(drink.AddIngredientToPlate(&stranger, glass));
    EXPECT_TRUE(drink.AddIngredientToPlate(&juice, glass));
    EXPECT_FALSE(drink.AddIngredientToPlate(&juice, glass));
    EXPECT_EQ(glass, std::vector<IngredientSO*>{&juice});
}

}  // namespace
