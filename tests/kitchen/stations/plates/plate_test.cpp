// Plates: assembly under the dish's rule, the double-tap throw-away and the dishes that forbid it, and the bin.
#include "kitchen/stations/plates/plate.h"

#include <gtest/gtest.h>

#include "kitchen/stations/bin.h"
#include "kitchen/station_fixture.h"
#include "platform/engine/animation_player.h"

namespace {

// Drives plates of the egg kitchen with ingredients and taps, and watches the results in three
// places: the plate's contents and pictures, the positions reported by the garbage event, and the
// bin's sound and animation. SetUp subscribes a recorder to that event and puts a Bin in the
// kitchen, so a single throw-away reaches both of them.
class PlateTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        EnterRestaurant(0, 0, 4);
        garbage = Plate::OnPlateToGarbage.Add([this](engine::Vec2 at) { thrown.push_back(at); });
        auto binNode = std::make_unique<engine::Node>("Bin");
        auto* player = binNode->AddComponent<engine::AnimationPlayer>();
        // With automatic play off, IsPlaying can turn true only because something started the
        // clip, which the throw-away test relies on.
        player->playAutomatically = false;
        player->AddClip(animations.Clip("Bin.Throw"));
        binNode->AddComponent<Bin>();
        engine::Instantiate(std::move(binNode), kitchen);
    }
    int BinThrows() const { return Count(StationSound::Food2Bin); }

    engine::Subscription garbage;
    std::vector<engine::Vec2> thrown;
};

TEST_F(PlateTest, AssemblyFollowsTheDishAndShowsEachIngredientsPicture) {
    EggKitchen k = MakeEggKitchen();
    Plate* plate = k.plates[0];
    EXPECT_FALSE(plate->AddIngredient(Ingredient("Cheese"))) << "the egg comes first";
    // A refusal is silent, so the three sounds counted further down belong to the three accepted
    // ingredients.
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(plate->AddIngredient(Ingredient("Egg")));
    EXPECT_TRUE(plate->AddIngredient(Ingredient("Bread")));
    EXPECT_FALSE(plate->AddIngredient(Ingredient("Cheese"))) << "bread and cheese are two branches";
    EXPECT_TRUE(plate->AddIngredient(Ingredient("Avocado")));
    EXPECT_EQ(plate->PlateElements(),
              (std::vector<IngredientSO*>{Ingredient("Egg"), Ingredient("Bread"), Ingredient("Avocado")}));
    std::vector<bool> shown;
    for (auto& picture : plate->ingredients) shown.push_back(picture->GetNode()->ActiveSelf());
    // Five pictures, three accepted ingredients: the two entries left false show that the refused
    // cheese switched nothing on.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_EQ(Count(StationSound::Food2Dish), 3);
    EXPECT_EQ(plate->GetComponent<engine::Animator>()->GetBool("AddElement"), true) << "until the animator takes it";
    EXPECT_EQ(plate->ToString(),
              "PlateType: Egg Ingredients: DonutCafe.Egg (IngredientSO), DonutCafe.Bread (IngredientSO), "
              "DonutCafe.Avocado (IngredientSO), ");
}

TEST_F(PlateTest, SecondTapWithinTheWindowThrowsThePlateAwayOnce) {
    EggKitchen k = MakeEggKitchen();
    Plate* plate = k.plates[1];
    plate->AddIngredient(Ingredient("Egg"));
    plate->AddIngredient(Ingredient("Cheese"));
    // The first tap only arms the double tap, so the contents stay and no event is raised. The
    // next tap follows with no extra frames in between and falls inside the window.
    Tap(plate);
    EXPECT_FALSE(plate->IsPlateFree());
    EXPECT_TRUE(thrown.empty());
    Tap(plate);
    EXPECT_TRUE(plate->IsPlateFree());
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FLOAT_EQ(thrown[0].x, plate->GetNode()->Position().x);
    EXPECT_FLOAT_EQ(thrown[0].y, plate->GetNode()->Position().y);
    for (auto& picture : plate->ingredients) EXPECT_FALSE(picture->GetNode()->ActiveSelf());
    EXPECT_EQ(BinThrows(), 1);
    EXPECT_TRUE(Bin::Instance->Animation()->IsPlaying());
    Tap(plate);
    EXPECT_EQ(thrown.size(), 1u) << "an empty plate throws nothing";
}

TEST_F(PlateTest, LateSecondTapOnlyRearmsAndAnEmptyPlateNeverArms) {
    EggKitchen k = MakeEggKitchen();
    Plate* plate = k.plates[0];
    Tap(plate);  // empty: does not arm
    plate->AddIngredient(Ingredient("Egg"));
    Tap(plate);
    EXPECT_FALSE(plate->IsPlateFree()) << "the empty tap did not arm the double tap";
    // Thirty frames outlast the window, so the next tap counts as a new first tap, and the one
    // right behind it throws the plate away.
    Frames(30);
    Tap(plate);
    EXPECT_FALSE(plate->IsPlateFree()) << "outside the window";
    Tap(plate);
    EXPECT_TRUE(plate->IsPlateFree());
    EXPECT_EQ(thrown.size(), 1u);
}

TEST_F(PlateTest, DishThatForbidsThrowingAwayKeepsItsContents) {
    EggKitchen k = MakeEggKitchen();
    Plate* plate = k.plates[0];
    PlateDataSO* juice = JuiceZoneData()->plate;
    ASSERT_TRUE(juice->CantGarbage());
    // Initialising the plate again puts it under the juice dish's rule, which accepts an orange on
    // its own and forbids the bin.
    plate->InitPlate(juice);
    ASSERT_TRUE(plate->AddIngredient(Ingredient("Orange")));
    // Three taps instead of two also catch a plate that ignores the second tap but acts on the
    // third.
    Tap(plate);
    Tap(plate);
    Tap(plate);
    EXPECT_FALSE(plate->IsPlateFree());
    EXPECT_TRUE(thrown.empty());
}

TEST_F(PlateTest, BinAnimatesForEveryThrownPlateAndBurntProduct) {
    // Raising both events by hand needs no plate or cooker. Each raise gives one bin sound, hence
    // two in all.
    Cooker::OnGarbageCooker.Raise({1, 2});
    Plate::OnPlateToGarbage.Raise({3, 4});
    EXPECT_EQ(BinThrows(), 2);
    Bin::Instance->GetNode()->SetActive(false);
    Cooker::OnGarbageCooker.Raise({1, 2});
    EXPECT_EQ(BinThrows(), 2) << "a hidden bin does not listen";
}

}  // namespace
