// Plates cooked whole in ovens: a raw plate goes into the first free oven, the oven's plate turns cooked and then
// burnt with it, and throwing it away empties the oven.
#include "kitchen/stations/plates/cookable_plate.h"

#include <gtest/gtest.h>

#include "kitchen/stations/zones/cookable_plate_zone.h"
#include "kitchen/stations/cookers/plate_cooker.h"
#include "kitchen/station_fixture.h"
#include "platform/engine/sprite_renderer.h"

namespace {

// Runs dishes that are cooked on their plate, from a raw plate through an oven to the bin. Build
// creates two raw plates and two ovens, each oven with a plate of its own inside. A tap on a
// complete raw plate empties it and passes its ingredients to the inner plate of a free oven,
// whose state then follows that oven's cooking and burning. The ovens, insides and rawPlates lists
// share their indices with the zone's lists, and InitZone runs last, once they are filled.
class CookablePlateTest : public StationTest {
protected:
    // The egg dish cooked whole: two raw plates, a cooker zone of two ovens (the pan's times), each with its plate.
    void Build() {
        EnterRestaurant(0, 0, 4);
        auto root = std::make_unique<engine::Node>("OvenZone");
        zone = root->AddComponent<CookablePlateZone>();
        engine::Node* ovensNode = root->AddChild("Ovens");
        auto* ovenZone = ovensNode->AddComponent<CookerZone>();
        zone->cookerZones.emplace_back(ovenZone);
        for (int i = 0; i < 2; ++i) {
            engine::Vec3 at{-2.0f + 2.5f * i, -1, 0};
            auto* oven = engine::Instantiate(BuildCooker<PlateCooker>("Oven" + std::to_string(i), at), ovensNode)
                             ->GetComponent<PlateCooker>();
            ovens.push_back(oven);
            ovenZone->cookers.emplace_back(oven);
            auto* inside = MakeCookable("OvenPlate" + std::to_string(i), {}, 1, oven->GetNode());
            insides.push_back(inside);
            // Added in the same order as the ovens, because the zone pairs them: oven 0 is
            // expected to hold inside plate 0.
            zone->cookablePlateCookers.emplace_back(inside);
        }
        for (int i = 0; i < 2; ++i) {
            // Raw plates stand above the ovens at the same x values, -2 and 0.5, and keep hit
            // order 0. The inner plates use 1, so that a tap on an oven reaches the plate lying on
            // it.
            auto* raw = MakeCookable("Plate" + std::to_string(i), {-2.0f + 2.5f * i, 1.5f, 0}, 0, root.get());
            rawPlates.push_back(raw);
            zone->plates.emplace_back(raw);
        }
        engine::Instantiate(std::move(root), kitchen);
        zone->InitZone(EggZoneData());
    }
    // A cookable plate at a local position; the oven's plates sit on their oven, over its hit area.
    CookablePlate* MakeCookable(const std::string& name, engine::Vec3 local, int order, engine::Node* parent) {
        auto tree = BuildPlate<CookablePlate>(name, local, 5);
        tree->GetComponent<engine::HitArea2D>()->sortingOrder = order;
        auto* plate = tree->GetComponent<CookablePlate>();
        plate->plateBase = tree->AddComponent<engine::SpriteRenderer>();
        plate->raw = "Plate/Raw";
        plate->cooked = "Plate/Cooked";
        plate->overcooked = "Plate/Burnt";
        engine::Instantiate(std::move(tree), parent);
        return plate;
    }
    // Returns void because ASSERT_TRUE needs it. A failed assert leaves only this helper, not the
    // test that called it.
    void Fill(CookablePlate* plate, std::initializer_list<const char*> names) {
        for (const char* name : names) ASSERT_TRUE(plate->AddIngredient(Ingredient(name))) << name;
    }

    CookablePlateZone* zone = nullptr;
    std::vector<PlateCooker*> ovens;
    std::vector<CookablePlate*> insides;
    std::vector<CookablePlate*> rawPlates;
};

TEST_F(CookablePlateTest, RawPlateGoesIntoTheFirstFreeOvenAndTheOvensPlateFollowsTheOven) {
    Build();
    EXPECT_EQ(ovens[0]->CookablePlate(), insides[0]);
    EXPECT_EQ(rawPlates[0]->zone, zone);
    int cooks = 0;
    auto cooking = CookablePlate::OnCookPlate.Add([&] { ++cooks; });
    Fill(rawPlates[0], {"Egg", "Cheese", "Bacon"});
    int64_t tap = Tap(rawPlates[0]);
    EXPECT_EQ(cooks, 1);
    EXPECT_TRUE(rawPlates[0]->IsPlateFree());
    EXPECT_EQ(insides[0]->State(), PlateState::Cooking);
    EXPECT_EQ(insides[0]->Oven(), ovens[0]);
    EXPECT_EQ(insides[0]->PlateElements(),
              (std::vector<IngredientSO*>{Ingredient("Egg"), Ingredient("Cheese"), Ingredient("Bacon")}));
    EXPECT_TRUE(ovens[0]->Enable());
    // The food belongs to the plate inside, so the oven is busy without holding an ingredient of
    // its own.
    EXPECT_EQ(ovens[0]->CurrentIngredient(), nullptr);

    int64_t cooked = FrameWhen([&] { return insides[0]->State() == PlateState::Cooked; });
    // Cooking is counted from the frame of the tap on the raw plate: the oven starts with that
    // tap, with no extra frame.
    EXPECT_EQ(cooked - tap, StepsToFill(5));
    EXPECT_EQ(insides[0]->plateBase->sprite, "Plate/Cooked");
    EXPECT_FALSE(insides[0]->ingredients[1]->GetNode()->ActiveSelf()) << "the second ingredient melts in";
    EXPECT_TRUE(ovens[0]->Cooked());
    // The hint is looked up by the full ingredient list, including the cheese that is no longer
    // drawn.
    std::vector<IngredientSO*> order{Ingredient("Egg"), Ingredient("Cheese"), Ingredient("Bacon")};
    EXPECT_EQ(zone->GetCooker(order), ovens[0]);

    int burns = 0;
    // Counts only burns reported for the first oven, so an event carrying another cooker would
    // leave the count at 0.
    auto burnt = Cooker::OnBurnCooker.Add([&](Cooker* c) { burns += c == ovens[0] ? 1 : 0; });
    FrameWhen([&] { return insides[0]->State() == PlateState::Overcooked; });
    EXPECT_EQ(burns, 1);
    EXPECT_EQ(insides[0]->plateBase->sprite, "Plate/Burnt");
    EXPECT_EQ(zone->GetCooker(order), ovens[0]) << "a burnt oven still answers the hint";

    // Two taps with no wait between them throw the plate away. This resets the plate to raw, cuts
    // its link to the oven and frees the oven.
    Tap(insides[0]);
    Tap(insides[0]);
    EXPECT_TRUE(insides[0]->IsPlateFree());
    EXPECT_EQ(insides[0]->State(), PlateState::Raw);
    EXPECT_EQ(insides[0]->Oven(), nullptr);
    EXPECT_FALSE(ovens[0]->Enable()) << "throwing the plate away empties its oven";
}

TEST_F(CookablePlateTest, RawPlateMissingAnIngredientOrFindingNoFreeOvenStays) {
    Build();
    Fill(rawPlates[0], {"Egg"});
    // With the egg alone nothing moves. Egg and cheese are enough further down, so the bacon is
    // optional.
    Tap(rawPlates[0]);
    EXPECT_EQ(rawPlates[0]->PlateElements().size(), 1u) << "the cheese is missing";
    EXPECT_FALSE(ovens[0]->Enable());

    Fill(rawPlates[0], {"Cheese"});
    // Half a second passes before the same plate is tapped again, unlike the two quick taps that
    // throw a plate away.
    Frames(30);
    Tap(rawPlates[0]);
    // The first batch has gone into oven 0 and left the raw plate empty, so the same plate can be
    // filled again for oven 1.
    Fill(rawPlates[0], {"Egg", "Cheese"});
    Frames(30);
    Tap(rawPlates[0]);
    EXPECT_TRUE(ovens[0]->Enable());
    EXPECT_TRUE(ovens[1]->Enable());
    Fill(rawPlates[1], {"Egg", "Cheese"});
    Tap(rawPlates[1]);
    // With both ovens taken the tap changes nothing: the plate keeps its egg and cheese.
    EXPECT_EQ(rawPlates[1]->PlateElements().size(), 2u) << "every oven is busy";
}

}  // namespace
