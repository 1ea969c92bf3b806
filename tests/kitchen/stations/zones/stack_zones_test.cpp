// The four restaurants' stack zones side by side: which tool and ingredient each stack gets, which delivered
// ingredient refills which stack, and that everything else goes onto the plates.
#include <functional>

#include <gtest/gtest.h>

#include "kitchen/stations/plates/cumulative_plate.h"
#include "data/content/picanha_plate_data_so.h"
#include "kitchen/stations/zones/picanha_zone.h"
#include "kitchen/piece_fixture.h"
#include "data/content/pozole_plate_data_so.h"
#include "kitchen/stations/zones/pozole_zone.h"
#include "data/content/sashimi_plate_data_so.h"
#include "kitchen/stations/zones/sashimi_zone.h"
#include "data/content/taco_plate_so.h"
#include "kitchen/stations/zones/taco_zone.h"

namespace {

struct StackCase {
    const char* name;
    std::function<CumulativePlateZone*(engine::Node*)> makeZone;
    std::function<PlateDataSO*(PieceTest&)> makeDish;
    std::vector<int> stackIngredients;  // the dish's ingredient each of the two stacks holds
    std::vector<int> refill;            // slots one refill fills: the quantity of each stack's tool
    int delivered;                      // the ingredient that refills
    int refilledStack;
    int other;  // an ingredient that goes onto the plates instead
};

template <class Z>
CumulativePlateZone* Make(engine::Node* node) {
    return node->AddComponent<Z>();
}
template <class D>
std::function<PlateDataSO*(PieceTest&)> Dish(PlateType type, size_t count) {
    return [type, count](PieceTest& test) { return test.NewDish<D>(type, count); };
}

class StackZonesTest : public PieceTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackZonesTest, StacksAndWhatRefillsThem) {
    const StackCase& c = GetParam();
    PlateDataSO* dish = c.makeDish(*this);
    // Tools of quantity 1, 2 and 3: a refill's slot count tells which tool a stack got.
    std::vector<ToolSO*> tools = {NewTool({1, 1, 1, 1}), NewTool({2, 2, 2, 2}), NewTool({3, 3, 3, 3})};
    auto root = std::make_unique<engine::Node>(c.name);
    CumulativePlateZone* zone = c.makeZone(root.get());
    std::vector<CumulativePlate*> stacks;
    for (int i = 0; i < 2; ++i) {
        auto node = std::make_unique<engine::Node>("Stack" + std::to_string(i));
        auto* stack = node->AddComponent<CumulativePlate>();
        for (int s = 0; s < 4; ++s)
            stack->plateIngredients.emplace_back(AddLevels(node.get(), "Slot" + std::to_string(s)));
        stacks.push_back(stack);
        zone->cumulativePlates.emplace_back(stack);
        engine::Instantiate(std::move(node), root.get());
    }
    Plate* plate = AddPlate<Plate>(root.get(), "Plate", {0, 1.5f, 0}, dish->ingredients.size());
    zone->plates.emplace_back(plate);
    engine::Instantiate(std::move(root), kitchen);
    ZoneDataSO* zoneData = NewZoneData(dish, tools);
    zone->InitZone(zoneData);

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stacks[i]->Ingredient(), dish->ingredients[c.stackIngredients[i]]) << "stack " << i;
        stacks[i]->AddIngredient();
        EXPECT_EQ(stacks[i]->FullSlots(), c.refill[i]) << "stack " << i << "'s tool";
    }
    zone->InitZone(zoneData);  // empties stacks and plates
    for (CumulativePlate* stack : stacks) ASSERT_EQ(stack->FullSlots(), 0);

    EXPECT_TRUE(zone->AddIngredientToPlate(dish->ingredients[c.delivered]));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stacks[i]->FullSlots() > 0, i == c.refilledStack) << "stack " << i;
    }
    EXPECT_TRUE(plate->IsPlateFree()) << "a refill puts nothing on the plates";

    zone->InitZone(zoneData);
    IngredientSO* other = dish->ingredients[c.other];
    bool placed = zone->AddIngredientToPlate(other);
    EXPECT_EQ(placed, !plate->IsPlateFree()) << "the answer is the plates'";
    for (CumulativePlate* stack : stacks) EXPECT_EQ(stack->FullSlots(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, StackZonesTest,
    ::testing::Values(
        // Both picanha stacks use the second tool; the first ingredient refills the first stack.
        StackCase{
            "Picanha", Make<PicanhaZone>, Dish<PicanhaPlateDataSO>(PlateType::Picanha, 2), {0, 1}, {2, 2}, 0, 0, 1},
        // A sashimi stack per ingredient, each with its own tool; the delivered fish refills its own stack.
        StackCase{
            "Sashimi", Make<SashimiZone>, Dish<SashimiPlateDataSO>(PlateType::Sashimi, 6), {0, 1}, {1, 2}, 1, 1, 2},
        StackCase{"Taco", Make<TacoZone>, Dish<TacoPlateSO>(PlateType::Tacos, 3), {0, 0}, {1, 1}, 0, 0, 1},
        StackCase{"Pozole", Make<PozoleZone>, Dish<PozolePlateDataSO>(PlateType::Pozole, 3), {1, 1}, {2, 2}, 1, 0, 0}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

}  // namespace
