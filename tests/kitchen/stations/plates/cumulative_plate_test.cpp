// Portion stacks: refills from the zone's cooked products, taps that move portions onto plates, and the stack
// staying tappable while its zone is blocked.
#include "kitchen/stations/plates/cumulative_plate.h"

#include <gtest/gtest.h>

#include "kitchen/stations/zones/cumulative_plate_zone.h"
#include "kitchen/station_fixture.h"

namespace {

// Follows eggs from a pan to a stack of portions and on to plates. Build wires one pan, its
// button, a four-slot stack and two plates into a zone, then initialises it. DeliverEgg drives the
// first half of the path, from the button to the stack; a tap on the stack drives the second,
// moving one portion to a plate. Slots shows which portions are visible, while Quantity is tracked
// separately and need not equal their number.
class CumulativePlateTest : public StationTest {
protected:
    // The egg dish as a stack zone: the pans' eggs go onto a stack of four slots, and from there onto two plates.
    void Build() {
        auto root = std::make_unique<engine::Node>("StackZone");
        zone = root->AddComponent<CumulativePlateZone>();
        engine::Node* pansNode = root->AddChild("Pans");
        auto* pans = pansNode->AddComponent<CookerZone>();
        pan = engine::Instantiate(BuildCooker("Pan", {-2, -1, 0}), pansNode)->GetComponent<Cooker>();
        pans->cookers.emplace_back(pan);
        zone->cookerZones.emplace_back(pans);
        eggButton = engine::Instantiate(BuildButton<CookerButton>("EggButton", {-2, -3, 0}), root.get())
                        ->GetComponent<CookerButton>();
        zone->cookerButtons.emplace_back(eggButton);
        auto stackNode = std::make_unique<engine::Node>("Stack");
        AddHitArea(stackNode.get(), {0, -1, 0}, 1.2f);
        AddAnimator(stackNode.get(), "Station");
        stack = stackNode->AddComponent<CumulativePlate>();
        for (int i = 0; i < 4; ++i)
            stack->plateIngredients.emplace_back(AddLevels(stackNode.get(), "Slot" + std::to_string(i)));
        engine::Instantiate(std::move(stackNode), root.get());
        zone->cumulativePlates.emplace_back(stack);
        for (int i = 0; i < 2; ++i) {
            auto* plate =
                engine::Instantiate(BuildPlate("Plate" + std::to_string(i), {-2.0f + 2 * i, 1.5f, 0}, 5), root.get())
                    ->GetComponent<Plate>();
            plates.push_back(plate);
            zone->plates.emplace_back(plate);
        }
        engine::Instantiate(std::move(root), kitchen);
        // InitZone comes last, after the cookers, button, stack and plates have been registered
        // with the zone.
        zone->InitZone(EggZoneData());
    }
    // One flag per slot in the stack's order, true where the portion is shown. Comparing the whole
    // list checks which slots changed as well as how many.
    std::vector<bool> Slots() const {
        std::vector<bool> full;
        for (auto& slot : stack->plateIngredients) full.push_back(slot->GetNode()->ActiveSelf());
        return full;
    }
    // Cooks one egg and taps it off the pan into the zone.
    void DeliverEgg() {
        Tap(eggButton);
        FrameWhen([&] { return pan->Cooked(); });
        Tap(pan);
    }

    CumulativePlateZone* zone = nullptr;
    Cooker* pan = nullptr;
    CookerButton* eggButton = nullptr;
    CumulativePlate* stack = nullptr;
    std::vector<Plate*> plates;
};

TEST_F(CumulativePlateTest, EachRefillFillsUpToTheToolQuantityOfEmptySlots) {
    Build();  // the pan's quantity at level 0 is 2
    EXPECT_EQ(stack->Ingredient(), Ingredient("Egg"));
    DeliverEgg();
    EXPECT_FALSE(pan->Enable()) << "the zone took the egg";
    EXPECT_EQ(Slots(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(stack->Quantity(), 2);
    EXPECT_TRUE(plates[0]->IsPlateFree()) << "the egg went onto the stack, not onto a plate";
    DeliverEgg();
    EXPECT_EQ(Slots(), (std::vector<bool>{true, true, true, true}));
    // Quantity is what the latest refill added, not the number of full slots: four slots are full
    // here, yet it is 2. The third delivery finds no empty slot and sets it to 0.
    EXPECT_EQ(stack->Quantity(), 2);
    DeliverEgg();
    EXPECT_EQ(stack->Quantity(), 0) << "a refill of a full stack adds nothing";
}

TEST_F(CumulativePlateTest, TapsMovePortionsFromTheTopOntoPlatesUntilNoneIsLeft) {
    Build();
    DeliverEgg();
    int portions = 0;
    auto moved = CumulativePlate::OnCumulativePlate.Add([&] { ++portions; });
    // Blocked only after the egg has been delivered, as the delivery itself goes through taps on
    // the button and the pan.
    zone->BlockZone();
    Tap(stack);
    // Portions leave from the highest full slot: slot 1 empties first and slot 0 stays.
    EXPECT_EQ(Slots(), (std::vector<bool>{true, false, false, false})) << "stacks stay tappable while blocked";
    EXPECT_EQ(plates[0]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Egg")}));
    EXPECT_EQ(stack->Quantity(), 1);
    Tap(stack);
    // Plate 0 already has its egg and cannot take another, so the second portion goes to the next
    // plate.
    EXPECT_EQ(plates[1]->PlateElements().size(), 1u);
    Tap(stack);
    // Three taps but two portions: the last tap finds the stack empty and raises no event.
    EXPECT_EQ(portions, 2);
    EXPECT_EQ(stack->Quantity(), 0);
    EXPECT_EQ(stack->GetComponent<engine::Animator>()->GetCurrentStateInfo().name, "AddElement");
}

TEST_F(CumulativePlateTest, LockedIngredientHidesTheStackForTheLevel) {
    // Must come before Build, whose InitZone decides whether the stack is shown. A level of -1
    // marks the ingredient as locked.
    Ingredient("Egg")->SetUpgradableLevel(-1);
    Build();
    EXPECT_FALSE(stack->GetNode()->ActiveSelf());
    // This class has no TearDown of its own, so the test puts back the level it changed.
    Ingredient("Egg")->SetUpgradableLevel(0);
}

}  // namespace
