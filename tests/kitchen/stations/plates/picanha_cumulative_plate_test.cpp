// The picanha stack on exact frames: cooked portions fill its slots up to the tool's quantity; with the stack
// full, a portion goes straight onto a plate and the stack keeps its own.
#include "kitchen/stations/plates/picanha_cumulative_plate.h"

#include <gtest/gtest.h>

#include "data/content/picanha_plate_data_so.h"
#include "kitchen/stations/zones/picanha_zone.h"
#include "kitchen/piece_fixture.h"

namespace {

// Checks where a cooked portion goes when a stack stands between the grill and the plates. SetUp
// builds a dish of meat and vegetables, one cooker with its button, a three-slot stack and two
// plates that already hold their meat. CookAndServe then produces one portion at a time. A portion
// goes to the stack while that is below its tool's quantity, otherwise to a plate lacking it, and
// stays on the cooker if neither can take it.
class PicanhaCumulativePlateTest : public PieceTest {
protected:
    // Has to match the seconds given to the grill tool in SetUp, as the test computes the expected
    // cooking frames from it.
    static constexpr float kCookTime = 2;

    void SetUp() override {
        PieceTest::SetUp();
        dish = NewDish<PicanhaPlateDataSO>(PlateType::Picanha, 2, {2, 2, 2, 2});
        grill = NewTool({1, 1, 1, 1}, 1, {2, 2, 2, 2});
        // The quantity at level 0 is 2, which is what limits the stack in these tests. Three slots
        // are built on purpose above that limit, so a stack counts as full with one slot still
        // empty.
        stackTool = NewTool({2, 3, 3, 3});
        stackTool->level = 0;
        auto root = std::make_unique<engine::Node>("PicanhaZone");
        zone = root->AddComponent<PicanhaZone>();
        CookerZone* cookers = AddCookerZone(root.get(), "Grill", 1);
        cooker = cookers->cookers[0].Get();
        zone->cookerZones.emplace_back(cookers);
        button = engine::Instantiate(BuildButton<CookerButton>("Button", {0, -3.5f, 0}), root.get())
                     ->GetComponent<CookerButton>();
        zone->cookerButtons.emplace_back(button);
        auto stackNode = std::make_unique<engine::Node>("Stack");
        AddHitArea(stackNode.get(), {2.5f, -1, 0}, 1.2f);
        AddAnimator(stackNode.get(), "Station");
        stack = stackNode->AddComponent<PicanhaCumulativePlate>();
        stack->cumulativePlate = AddLevels(stackNode.get(), "Board");
        for (int i = 0; i < 3; ++i) {
            stack->plateIngredients.emplace_back(AddLevels(stackNode.get(), "Slot" + std::to_string(i)));
        }
        engine::Instantiate(std::move(stackNode), root.get());
        zone->cumulativePlates.emplace_back(stack);
        for (int i = 0; i < 2; ++i) {
            plates.push_back(AddPlate<Plate>(root.get(), "Plate" + std::to_string(i), {-2.0f + 2 * i, 1.5f, 0}, 2));
            zone->plates.emplace_back(plates.back());
        }
        engine::Instantiate(std::move(root), kitchen);
        // The tools go in as grill first and stack second; the zone data is built once the dish
        // and both tools exist.
        zone->InitZone(NewZoneData(dish, {grill, stackTool}));
        // The plates wait with their meat; the stack's portion completes them.
        for (Plate* plate : plates) plate->AddIngredient(Meat());
    }
    // The enum values serve as indices into the dish's ingredients, here and for the meat, so the
    // dish needs both entries.
    IngredientSO* Portion() const { return dish->ingredients[static_cast<int>(PicanhaIngredients::Vegetables)]; }
    IngredientSO* Meat() const { return dish->ingredients[static_cast<int>(PicanhaIngredients::Meat)]; }

    // Cooks one portion from the button's tap and taps the cooked cooker; the cooking's length in frames.
    int64_t CookAndServe() {
        int64_t tap = Tap(button);
        int64_t cooked = FrameWhen([&] { return cooker->Cooked(); });
        Tap(cooker);
        return cooked - tap;
    }

    PlateDataSO* dish = nullptr;
    FixedTool* grill = nullptr;
    FixedTool* stackTool = nullptr;
    PicanhaZone* zone = nullptr;
    Cooker* cooker = nullptr;
    CookerButton* button = nullptr;
    PicanhaCumulativePlate* stack = nullptr;
    std::vector<Plate*> plates;
};

TEST_F(PicanhaCumulativePlateTest, AFullStackSendsNewPortionsStraightToThePlates) {
    EXPECT_TRUE(stack->cumulativePlate->elementLevels[0]->ActiveSelf()) << "the board shows its tool's level";
    EXPECT_EQ(stack->Ingredient(), Portion());

    EXPECT_EQ(CookAndServe(), StepsToFill(kCookTime));
    EXPECT_FALSE(cooker->Enable()) << "the stack took the portion";
    EXPECT_EQ(stack->FullSlots(), 1);
    CookAndServe();
    EXPECT_EQ(stack->FullSlots(), 2);
    EXPECT_EQ(stack->Quantity(), 2);

    // The third portion meets a stack at its limit of 2, so it goes past the stack to plate 0,
    // which had only its meat.
    CookAndServe();
    EXPECT_FALSE(cooker->Enable());
    EXPECT_EQ(plates[0]->PlateElements(), (std::vector<IngredientSO*>{Meat(), Portion()}));
    EXPECT_EQ(stack->FullSlots(), 2) << "the stack keeps both portions";
    EXPECT_EQ(stack->Quantity(), 2);
    CookAndServe();
    EXPECT_EQ(plates[1]->PlateElements().size(), 2u);

    // Both plates are complete and the stack is full, so the fifth portion has nowhere to go. The
    // serving tap must not lose it.
    CookAndServe();
    EXPECT_TRUE(cooker->Cooked()) << "no plate takes it: the cooker keeps the portion";
    EXPECT_EQ(stack->FullSlots(), 2);
}

TEST_F(PicanhaCumulativePlateTest, TapsTakeFromTheStackAndTheNextPortionRefillsIt) {
    CookAndServe();
    CookAndServe();
    // The tap moves one portion to plate 0 and brings the stack from 2 to 1, below its limit
    // again.
    Tap(stack);
    EXPECT_EQ(plates[0]->PlateElements().size(), 2u);
    EXPECT_EQ(stack->FullSlots(), 1);
    EXPECT_EQ(stack->Quantity(), 1);
    CookAndServe();
    EXPECT_EQ(stack->FullSlots(), 2) << "a slot opened up: the portion goes on the stack";
    // Plate 1 still lacks this portion and could have taken it. Its single ingredient, the meat,
    // shows that the stack comes before the plates.
    EXPECT_EQ(plates[1]->PlateElements().size(), 1u);
}

}  // namespace
