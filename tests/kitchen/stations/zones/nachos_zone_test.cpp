// The nachos zone on exact frames: cooked batches go to the three plates in turn, passing over full ones, and a
// thrown-away plate keeps its variant and fills again.
#include "kitchen/stations/zones/nachos_zone.h"

#include <gtest/gtest.h>

#include "data/content/customer_plate.h"
#include "data/content/nacho_plate_data_so.h"
#include "kitchen/piece_fixture.h"
#include "kitchen/stations/plates/nachos_plate.h"

namespace {

// Wires a nachos zone from one stove cooker, one button and three plates, then cooks batch after
// batch through the button. A press starts the cooker, and once the food is done the batch goes to
// the plate whose turn it is. The tests read the outcome from each plate's quantity, its active
// portion nodes and its elements. The tree is wired first, then instantiated, and InitZone comes
// last, since it hands the dish and the stove to the parts already in place.
class NachosZoneTest : public PieceTest {
protected:
    static constexpr float kCookTime = 2;

    void SetUp() override {
        PieceTest::SetUp();
        dish = NewDish<NachoPlateDataSO>(PlateType::Nachos, 3, {2, 2, 3, 3});
        stove = NewTool({1, 1, 1, 1}, 1, {2, 2, 2, 2});
        auto root = std::make_unique<engine::Node>("NachosZone");
        zone = root->AddComponent<NachosZone>();
        CookerZone* cookers = AddCookerZone(root.get(), "Stove", 1);
        cooker = cookers->cookers[0].Get();
        // The cooked batch leaves the cooker without a tap on it, so CookBatch needs to press
        // nothing but the button.
        cooker->autoRealease = true;
        zone->cookerZones.emplace_back(cookers);
        button = engine::Instantiate(BuildButton<CookerButton>("Button", {0, -3.5f, 0}), root.get())
                     ->GetComponent<CookerButton>();
        zone->cookerButtons.emplace_back(button);
        for (int i = 0; i < NachosZone::kPlates; ++i) {
            // The plates stand at x = -2, 0 and 2, far enough apart for a tap to mean one plate.
            auto* plate = AddPlate<NachosPlate>(root.get(), "Plate" + std::to_string(i),
                                                {-2.0f + 2 * static_cast<float>(i), 1.5f, 0}, 3);
            // One node for each portion a plate can hold; the plate shows its quantity by how many
            // of them are active.
            for (int j = 0; j < NachosPlate::kMaxPortions; ++j) {
                plate->nachos.emplace_back(plate->GetNode()->AddChild("Portion" + std::to_string(j)));
            }
            plates.push_back(plate);
            zone->plates.emplace_back(plate);
        }
        engine::Instantiate(std::move(root), kitchen);
        zone->InitZone(NewZoneData(dish, {stove}));
    }

    std::vector<int> Quantities() const {
        std::vector<int> quantities;
        for (const NachosPlate* plate : plates) quantities.push_back(plate->CurrentQuantity());
        return quantities;
    }
    int ShownPortions(const NachosPlate* plate) const {
        int shown = 0;
        for (auto& portion : plate->nachos) shown += portion->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // One batch: the button's tap starts the cooker; the frame the batch reached the plates, counted from the tap.
    int64_t CookBatch() {
        int64_t tap = Press(button);
        // Enable turning false marks the frame in which the cooker has handed its batch over. The
        // button stays pressed until then, and Release makes the next call a fresh tap.
        int64_t landed = FrameWhen([&] { return !cooker->Enable(); });
        Release();
        return landed - tap;
    }

    PlateDataSO* dish = nullptr;
    ToolSO* stove = nullptr;
    NachosZone* zone = nullptr;
    Cooker* cooker = nullptr;
    CookerButton* button = nullptr;
    std::vector<NachosPlate*> plates;
};

TEST_F(NachosZoneTest, EachPlateHoldsOneVariantAndEveryPlateShows) {
    for (int i = 0; i < NachosZone::kPlates; ++i) {
        EXPECT_TRUE(plates[i]->IsShown()) << "plates show whatever the plate tool's quantity";
        // A plate holds its variant's ingredient before anything is cooked; only the quantity
        // tells whether there is food on it.
        EXPECT_EQ(plates[i]->PlateElements(), (std::vector<IngredientSO*>{dish->ingredients[i]}));
        EXPECT_EQ(ShownPortions(plates[i]), 0);
    }
    // The one button carries variant 0 for all three plates. The zone's turn decides which plate a
    // batch fills.
    EXPECT_EQ(button->Ingredient(), dish->ingredients[0]);
}

TEST_F(NachosZoneTest, BatchesGoToThePlatesInTurnAndPassOverFullOnes) {
    // The plate tool gives two portions a batch.
    const std::vector<std::vector<int>> expected = {{2, 0, 0}, {2, 2, 0}, {2, 2, 2}, {3, 2, 2},
                                                    {3, 3, 2}, {3, 3, 3}, {3, 3, 3}};
    // A plate holds three portions, so in the second round 2 + 2 stops at 3. The seventh batch
    // finds all the plates full and changes nothing, yet takes as long to cook as the others.
    for (size_t batch = 0; batch < expected.size(); ++batch) {
        EXPECT_EQ(CookBatch(), StepsToFill(kCookTime)) << "batch " << batch;
        EXPECT_EQ(Quantities(), expected[batch]) << "batch " << batch;
    }
    for (const NachosPlate* plate : plates) EXPECT_EQ(ShownPortions(plate), 3);
    // Seven batches move the turn seven times over three plates, and 7 mod 3 = 1.
    EXPECT_EQ(zone->MacaronType(), 1) << "the refused batch still moved the turn on";
    EXPECT_FALSE(plates[0]->AddIngredient(dish->ingredients[0]));
}

TEST_F(NachosZoneTest, AThrownAwayPlateKeepsItsVariantAndFillsAgain) {
    CookBatch();
    NachosPlate* first = plates[0];
    // Two taps in a row throw the plate away, which clears the portions but not the variant.
    Tap(first);
    Tap(first);
    EXPECT_EQ(first->CurrentQuantity(), 0);
    EXPECT_EQ(ShownPortions(first), 0);
    EXPECT_EQ(first->PlateElements(), (std::vector<IngredientSO*>{dish->ingredients[0]}));

    // The first batch went to plate 0, so the turn stands at plate 1. These three land on plates
    // 1, 2 and 0, which leaves two portions on each.
    for (int batch = 0; batch < 3; ++batch) CookBatch();
    EXPECT_EQ(Quantities(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(ShownPortions(first), 2);
    CustomerPlate order(PlateType::Nachos, {dish->ingredients[0]});
    EXPECT_TRUE(order.ComparePlate(*first)) << "the refilled plate matches its variant's orders";
    Tap(first);
    Tap(first);
    EXPECT_EQ(first->CurrentQuantity(), 0) << "and can be thrown away again";
}

}  // namespace
