// The small plate kinds: the Christmas taco's base hides the second picture, and the toast plate takes nothing.
#include <gtest/gtest.h>

#include "kitchen/stations/plates/christmas_taco_plate.h"
#include "data/content/mexican_taco_plate_so.h"
#include "kitchen/piece_fixture.h"
#include "kitchen/stations/plates/toast_plate.h"

namespace {

// Each test builds a three-ingredient dish and one plate, offers the ingredients in a chosen
// order, and checks the plate's answer together with one side effect: the active state of a
// picture for the taco, the count of plate sounds for the toast.
class PlateKindsTest : public PieceTest {};

TEST_F(PlateKindsTest, TheChristmasTacoBaseHidesTheSecondPictureEvenWhenRefused) {
    PlateDataSO* dish = NewDish<MexicanTacoPlateSO>(PlateType::Tacos, 3);
    auto* taco = AddPlate<ChristmasTacoPlate>(kitchen, "Taco", {0, 1.5f, 0}, 3);
    taco->InitPlate(dish);
    engine::Node* second = taco->ingredients[1]->GetNode();
    IngredientSO* meat = dish->ingredients[0];  // position 0: the layer that covers the shell's picture
    // Switched on by hand so that the hiding can be seen. Left inactive, the picture would pass
    // the check below whatever the refused meat did.
    second->SetActive(true);
    EXPECT_FALSE(taco->AddIngredient(meat)) << "the shell comes first";
    EXPECT_FALSE(second->ActiveSelf()) << "hidden even though the meat was refused";
    ASSERT_TRUE(taco->AddIngredient(dish->ingredients[1]));
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(taco->AddIngredient(meat));
    EXPECT_FALSE(second->ActiveSelf());
    // The accepted meat has just hidden the picture, so it is switched on again; only then can
    // ingredient 2 prove that it hides nothing.
    second->SetActive(true);
    EXPECT_TRUE(taco->AddIngredient(dish->ingredients[2]));
    EXPECT_TRUE(second->ActiveSelf()) << "other ingredients leave it alone";
}

TEST_F(PlateKindsTest, TheToastPlateTakesNoIngredient) {
    PlateDataSO* dish = NewDish<MexicanTacoPlateSO>(PlateType::Toasts, 3);
    auto* toast = AddPlate<ToastPlate>(kitchen, "Toast", {0, 1.5f, 0}, 3);
    toast->InitPlate(dish);
    for (IngredientSO* ingredient : dish->ingredients) EXPECT_FALSE(toast->AddIngredient(ingredient));
    EXPECT_TRUE(toast->IsPlateFree());
    EXPECT_EQ(Count(StationSound::Food2Dish), 0);
}

}  // namespace
