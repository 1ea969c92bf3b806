// Zones: the set-up from the level and the upgrade levels, the switchboard between buttons, cookers and plates,
// blocking, the lessons' queries and pre-made plates.
#include "kitchen/stations/zones/zone.h"

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/tutorial_plate.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/station_fixture.h"
#include "platform/ui/rect_transform.h"

namespace {

// Drives a whole egg zone through taps and direct calls, then reads the result from its plates,
// cookers, buttons, animators and recorded sounds. Level index and upgrade levels come first,
// because the set-up reads them and decides what is shown. MakeEggKitchen then builds the stations
// and, unless its last argument is false, sets the zone up; the tests passing false call InitZone
// themselves. From there a button's ingredient goes through the zone to a shown plate, and
// blocking cuts that path for the whole zone or opens it again for one element.
class ZoneTest : public StationTest {};

// The egg zone at a level index with the plate tool's and the pan's upgrade levels: what the set-up shows.
struct SetUpCase {
    const char* name;
    // Counts from 0, so index 1 is level 2, the first with cheese, and index 6 is level 7, the
    // first with avocado.
    int levelIndex;
    // Upgrade levels count from 0 and also pick the picture: level 2 activates elementLevels[2].
    int plateLevel;
    int panLevel;
    int plates;    // shown plates of four
    int cookers;   // shown pans of three
    bool cheese;   // the cheese button (unlocked at level 2)
    bool avocado;  // the avocado button (unlocked at level 7)
};

class ZoneSetUpTest : public ZoneTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(ZoneSetUpTest, ShowsStationsByUpgradeQuantitiesAndButtonsByUnlockLevel) {
    const SetUpCase& c = GetParam();
    EnterRestaurant(0, 0, c.levelIndex);
    Tool("EggPlate")->SetUpgradableLevel(c.plateLevel);
    Tool("Pan")->SetUpgradableLevel(c.panLevel);
    EggKitchen k = MakeEggKitchen();
    EXPECT_EQ(k.zone->PlateData(), EggZoneData()->plate);
    EXPECT_EQ(static_cast<int>(k.zone->ShownPlates().size()), c.plates);
    EXPECT_EQ(static_cast<int>(k.pans->ShownCookers().size()), c.cookers);
    for (int i = 0; i < 3; ++i) {
        // A padlock covers each cooker not shown: with two cookers padlock 2 is active, with three
        // none is.
        EXPECT_EQ(k.padlocks[i]->ActiveSelf(), i >= c.cookers) << "padlock " << i;
        EXPECT_EQ(k.cookers[i]->CookerUpgradable(), Tool("Pan")) << "hidden cookers are set up too";
    }
    EXPECT_TRUE(k.eggButton->IsShown());
    EXPECT_EQ(k.buttons[0]->IsShown(), c.cheese);
    EXPECT_EQ(k.buttons[3]->IsShown(), c.avocado);
    EXPECT_EQ(k.zone->ButtonFor(Ingredient("Egg")), k.eggButton);
    // A button that is not unlocked is not found either, so at the first level the lookup for
    // cheese gives null.
    EXPECT_EQ(k.zone->ButtonFor(Ingredient("Cheese")), c.cheese ? k.buttons[0] : nullptr);
    // Pictures follow the levels: the pan's body shows the pan's level, the plate picture the plate tool's.
    EXPECT_TRUE(k.cookers[0]->cooker->elementLevels[c.panLevel]->ActiveSelf());
    EXPECT_TRUE(k.plates[0]->plate->elementLevels[c.plateLevel]->ActiveSelf());
    // The remainder keeps the neighbour within the four pictures: plate level 3 checks picture 0.
    EXPECT_FALSE(k.plates[0]->plate->elementLevels[(c.plateLevel + 1) % 4]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, ZoneSetUpTest,
                         ::testing::Values(SetUpCase{"FirstLevel", 0, 0, 0, 2, 2, false, false},
                                           SetUpCase{"SecondLevel", 1, 1, 1, 3, 2, true, false},
                                           SetUpCase{"Upgraded", 5, 3, 2, 4, 3, true, false},
                                           SetUpCase{"SeventhLevel", 6, 2, 3, 3, 3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneTest, ZoneShowsFromTheLevelWhoseNumberReachesItsUnlockLevel) {
    // The juice zone's tools unlock at level 2: an ordinary zone shows from the level with index 1.
    for (int index : {0, 1, 2}) {
        // Each pass moves the restaurant to another level; index 0 is level 1, below the unlock
        // level 2, and index 1 is just enough.
        EnterRestaurant(0, 0, index);
        EXPECT_EQ(Zone::IsZoneUnlock(JuiceZoneData()), index >= 1) << index;
    }
    EggKitchen k = MakeEggKitchen(3, 4, false);
    // The loop ended at index 2, where the juice zone is unlocked. Going back to index 0 before
    // InitZone makes it locked, so the set-up hides the node and leaves no plate data.
    EnterRestaurant(0, 0, 0);
    k.zone->InitZone(JuiceZoneData());
    EXPECT_FALSE(k.zone->GetNode()->ActiveSelf());
    EXPECT_EQ(k.zone->PlateData(), nullptr);
}

TEST_F(ZoneTest, LockedToolHidesItsCookerZoneAndItsButtonRefusesTaps) {
    // Level -1 stands for a tool not yet owned. It is set before the kitchen is made, since the
    // set-up hides the cooker zone by it.
    Tool("Pan")->SetUpgradableLevel(-1);
    EggKitchen k = MakeEggKitchen();
    EXPECT_FALSE(k.pans->GetNode()->ActiveSelf());
    Tap(k.eggButton);
    EXPECT_FALSE(k.cookers[0]->Enable());
    // The refused tap shows the same animator state as the refused cheese in the next test.
    EXPECT_EQ(k.eggButton->GetComponent<engine::Animator>()->GetCurrentStateInfo().name, "AddElement");
}

TEST_F(ZoneTest, IngredientButtonPutsItsIngredientOnTheFirstShownPlateThatTakesIt) {
    EnterRestaurant(0, 0, 4);
    EggKitchen k = MakeEggKitchen();
    IngredientButton* cheese = k.buttons[0];
    Tap(cheese);
    EXPECT_EQ(cheese->GetComponent<engine::Animator>()->GetCurrentStateInfo().name, "AddElement")
        << "cheese needs an egg first";
    EXPECT_FALSE(cheese->extraAnimation->ActiveSelf());
    // The egg goes straight onto the second plate. The first stays empty and cannot take cheese,
    // so the next tap has to pass over it.
    k.plates[1]->AddIngredient(Ingredient("Egg"));
    Tap(cheese);
    EXPECT_EQ(k.plates[1]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Egg"), Ingredient("Cheese")}));
    EXPECT_TRUE(k.plates[1]->ingredients[1]->GetNode()->ActiveSelf()) << "the cheese picture shows";
    EXPECT_TRUE(cheese->extraAnimation->ActiveSelf());
    EXPECT_TRUE(k.plates[0]->IsPlateFree());
    // Both taps make the touch sound, the refused one included.
    EXPECT_EQ(Count(StationSound::Touch), 2);
}

TEST_F(ZoneTest, HiddenPlatesNeverReceiveIngredients) {
    EggKitchen k = MakeEggKitchen();  // two of four plates shown
    // Four eggs for two shown plates: the first two calls fill plates 0 and 1, the other two find
    // no place.
    for (int i = 0; i < 4; ++i) k.zone->AddIngredientToPlate(Ingredient("Egg"));
    EXPECT_FALSE(k.plates[0]->IsPlateFree());
    EXPECT_FALSE(k.plates[1]->IsPlateFree());
    EXPECT_TRUE(k.plates[2]->IsPlateFree());
    EXPECT_TRUE(k.plates[3]->IsPlateFree());
    // Plates 2 and 3 are empty but hidden, so they do not count as free for the zone.
    EXPECT_FALSE(k.zone->IsPlateFree());
}

TEST_F(ZoneTest, CookingForSeveralPlatesPutsTheFirstIngredientOnEveryShownPlate) {
    EggKitchen k = MakeEggKitchen();
    // Set after the set-up, so the zone must read the flag when an ingredient arrives.
    k.zone->cookMultiplePlates = true;
    // Plate 0 already holds its egg and refuses another, so the first call below changes plate 1
    // alone and the second changes nothing.
    k.plates[0]->AddIngredient(Ingredient("Egg"));
    EXPECT_TRUE(k.zone->AddIngredientToPlate(Ingredient("Egg")));
    EXPECT_EQ(k.plates[1]->PlateElements().size(), 1u);
    EXPECT_TRUE(k.zone->AddIngredientToPlate(Ingredient("Egg"))) << "a success even when every plate refused";
    EXPECT_EQ(k.plates[0]->PlateElements().size(), 1u);
}

TEST_F(ZoneTest, TwoCookerZonesFeedOneButtonEach) {
    // Passing false leaves the set-up out, so that the second cooker zone and cooker button are in
    // the zone's lists before InitZone pairs them with tools and ingredients.
    EggKitchen k = MakeEggKitchen(2, 4, false);
    auto second = std::make_unique<engine::Node>("Toasters");
    auto* toasters = second->AddComponent<CookerZone>();
    auto* toaster = engine::Instantiate(BuildCooker("Toaster", {2, -1, 0}), second.get())->GetComponent<Cooker>();
    toasters->cookers.emplace_back(toaster);
    // The node moves into the tree, which keeps it alive after this scope; the pointers taken from
    // it stay in use below.
    engine::Instantiate(std::move(second), k.zone->GetNode());
    k.zone->cookerZones.emplace_back(toasters);
    auto* cheeseCooker = engine::Instantiate(BuildButton<CookerButton>("CheeseCooker", {0, -3, 0}), k.zone->GetNode())
                             ->GetComponent<CookerButton>();
    k.zone->cookerButtons.emplace_back(cheeseCooker);
    EnterRestaurant(0, 0, 3);
    // The café's egg zone has one tool; a second one feeds the second cooker zone here.
    ZoneDataSO* zoneData = EggZoneData();
    zoneData->tools.push_back(Tool("Juicer"));
    k.zone->InitZone(zoneData);
    // Pairing goes by position: the first tool, zone and button belong together, and so do the
    // second ones.
    EXPECT_EQ(k.eggButton->GetCookerZone(), k.pans);
    EXPECT_EQ(cheeseCooker->GetCookerZone(), toasters);
    EXPECT_EQ(cheeseCooker->Ingredient(), Ingredient("Cheese"));
    EXPECT_EQ(toaster->CookerUpgradable(), Tool("Juicer"));
    // With one cooker button buttons[0] gets the second ingredient, cheese. Here two cooker
    // buttons take egg and cheese, which moves buttons[0] on to the third, bacon.
    EXPECT_EQ(k.buttons[0]->Ingredient(), Ingredient("Bacon")) << "ingredient buttons follow the cooker buttons";
}

TEST_F(ZoneTest, BlockingFreezesButtonsCookersAndPlates) {
    EnterRestaurant(0, 0, 4);
    EggKitchen k = MakeEggKitchen();
    k.plates[0]->AddIngredient(Ingredient("Egg"));
    // Empties the sound record, so the check below covers just the taps made while blocked.
    played.clear();
    k.zone->BlockZone();
    Tap(k.eggButton);
    Tap(k.buttons[0]);
    Tap(k.plates[0]);
    // Two taps in a row on a filled plate would throw its content away.
    Tap(k.plates[0]);
    EXPECT_FALSE(k.cookers[0]->Enable());
    EXPECT_EQ(k.plates[0]->PlateElements().size(), 1u) << "no cheese, no throw-away";
    EXPECT_TRUE(played.empty());
    k.zone->UnblockZone();
    Tap(k.buttons[0]);
    EXPECT_EQ(k.plates[0]->PlateElements().size(), 2u);
}

TEST_F(ZoneTest, LessonsUnblockTheStationOfAnUpgradableAndGetItsRectangle) {
    EnterRestaurant(0, 0, 4);
    EggKitchen k = MakeEggKitchen();
    // Gives an element a rectangle of its own, so the pointer a query returns tells which element
    // it picked.
    auto rectOf = [](KitchenElement* element) {
        auto* rect = engine::Node::Create(element->NodeName() + "Rect")->AddComponent<engine::RectTransform>();
        element->interfaceRect = rect;
        return rect;
    };
    auto* eggRect = rectOf(k.eggButton);
    auto* panRect = rectOf(k.cookers[0]);
    auto* plateRect = rectOf(k.plates[0]);
    k.zone->BlockZone();
    EXPECT_EQ(k.zone->UnblockKitchenElement(Ingredient("Egg"), RestaurantStepType::ClickCookerButton), eggRect);
    EXPECT_FALSE(k.eggButton->blockElement);
    // Unblocking works on one element: the egg button opens while the cheese button stays blocked.
    EXPECT_TRUE(k.buttons[0]->blockElement);
    EXPECT_EQ(k.zone->UnblockKitchenElement(Tool("Pan"), RestaurantStepType::ClickCooker), panRect);
    EXPECT_FALSE(k.cookers[0]->blockElement);
    EXPECT_EQ(k.zone->UnblockKitchenElement(Tool("EggPlate"), RestaurantStepType::Sell), nullptr)
        << "an empty plate is not sold";
    k.plates[0]->AddIngredient(Ingredient("Egg"));
    EXPECT_EQ(k.zone->UnblockKitchenElement(Tool("EggPlate"), RestaurantStepType::Sell), plateRect);
    // The step type matters as well as the tool: the same filled plate answers Sell but not Click.
    EXPECT_EQ(k.zone->UnblockKitchenElement(Tool("EggPlate"), RestaurantStepType::Click), nullptr);
    EXPECT_EQ(k.zone->GetIngredient(Ingredient("Egg")), eggRect->GetNode());
    EXPECT_EQ(k.zone->GetIngredient(Ingredient("Cheese")), k.buttons[0]->GetNode());
    // A partly filled plate qualifies if its content belongs to the wanted dish: plate 0 has the
    // egg and lacks the cheese. For bread alone that egg is in the way, so the search moves on to
    // empty plate 1.
    EXPECT_EQ(k.zone->GetPlate(PlateType::Egg, {Ingredient("Egg"), Ingredient("Cheese")}), k.plates[0]);
    EXPECT_EQ(k.zone->GetPlate(PlateType::Egg, {Ingredient("Bread")}), k.plates[1]) << "an empty plate qualifies";
    // This zone serves egg dishes, so another plate type finds nothing, whatever the plates hold.
    EXPECT_EQ(k.zone->GetPlate(PlateType::OrangeJuice, {Ingredient("Egg")}), nullptr);
}

TEST_F(ZoneTest, TutorialPlatesFillTheShownPlatesOfTheZonesDishInOrder) {
    EnterRestaurant(0, 0, 2);
    EggKitchen k = MakeEggKitchen();
    auto* lesson = Asset<TutorialLevelSO>("DonutCafe.Level3.Tutorial");
    k.zone->GenerateTutorialPlates(lesson->TutorialPlates());
    EXPECT_EQ(k.plates[0]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Egg"), Ingredient("Cheese")}));
    EXPECT_TRUE(k.plates[1]->IsPlateFree());
}

TEST_F(ZoneTest, UpgradedIngredientButtonShowsOffHalfASecondAfterTheLoadingOverlayOnce) {
    EnterRestaurant(0, 0, 4);
    IngredientSO::MarkUpgraded(Ingredient("Cheese"));
    EggKitchen k = MakeEggKitchen();
    IngredientButton* cheese = k.buttons[0];
    // Sixty frames are a full second, twice the delay, so a countdown that began without the
    // overlay signal would show here.
    Frames(60);
    EXPECT_EQ(Count(StationSound::NewIngredient), 0) << "nothing before the overlay has gone";
    SceneLoader::OnLoadSceneHide.Raise();
    // The mark is cleared when the overlay goes, before the sound plays.
    EXPECT_FALSE(IngredientSO::HasUpgradeAnim(Ingredient("Cheese")));
    // Half a second is 30 frames at 60 a second: after 29 nothing has played, and the next one
    // brings the sound.
    Frames(29);
    EXPECT_EQ(Count(StationSound::NewIngredient), 0);
    Frames(1);
    EXPECT_EQ(Count(StationSound::NewIngredient), 1);
    EXPECT_EQ(cheese->GetComponent<engine::Animator>()->GetCurrentStateInfo().name, "NewIngredient");
    SceneLoader::OnLoadSceneHide.Raise();
    // Ten frames more than the delay, enough for a second show to be counted if the repeated
    // signal started one.
    Frames(40);
    EXPECT_EQ(Count(StationSound::NewIngredient), 1) << "a button shows off once";
}

}  // namespace
