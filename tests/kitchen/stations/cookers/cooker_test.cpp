// Cookers on exact frames: cooking, burning, delivering to a plate, the two boosts, the double-tap throw-away,
// blocked taps, the automatic release, the second chance and what each kind changes.
#include "kitchen/stations/cookers/cooker.h"

#include <gtest/gtest.h>

#include "kitchen/stations/cookers/boiling_cooker.h"
#include "kitchen/stations/cookers/cake_cooker.h"
#include "kitchen/stations/drinks/drink_cooker_one_blender.h"
#include "kitchen/stations/cookers/oven_cooker.h"
#include "kitchen/stations/cookers/rice_cooker.h"
#include "kitchen/stations/drinks/soda_cooker.h"
#include "kitchen/station_fixture.h"
#include "ui/level/second_chance_panel.h"

namespace {

// Drives cookers through button and cooker taps in a small egg kitchen, stepping the engine frame
// by frame and checking state, pictures, timers, sounds and events. SetUp hooks three static
// cooker events, and their handlers append to the vectors that the tests compare with the frames
// they measured. Because the events are static, the vectors collect from whichever cooker raises
// them, not from one chosen pan. Settings that change how a pan cooks, such as the tool level and
// the boosts, are made before the kitchen is built. Two parameterized fixtures build on this one,
// for double taps and for cooker kinds.
class CookerTest : public StationTest {
protected:
    void SetUp() override {
        StationTest::SetUp();
        subscriptions += Cooker::OnFinishCooker.Add([this] { finished.push_back(engine::Time::FrameCount()); });
        subscriptions += Cooker::OnBurnCooker.Add([this](Cooker*) { burnt.push_back(engine::Time::FrameCount()); });
        subscriptions += Cooker::OnGarbageCooker.Add([this](engine::Vec2 at) { thrown.push_back(at); });
    }
    // The pan's times at level 0: 5 s to cook, 6 s to burn.
    float CookTime() { return static_cast<float>(Tool("Pan")->timeAmount[0]); }
    // Reads the level 0 entry whatever the tool's current level is, so a test that upgrades the
    // pan has to state its expected times itself.
    float OvercookTime() { return static_cast<float>(Tool("Pan")->overcookTimeAmount[0]); }

    // Taps the egg button until the first pan burns; returns the kitchen.
    EggKitchen BurntPan() {
        EggKitchen k = MakeEggKitchen();
        Tap(k.eggButton);
        // Spans both timers, about 5 + 6 = 11 s of frames, with no tap in between that could
        // deliver the cooked egg.
        FrameWhen([&] { return k.cookers[0]->Overcooked(); });
        return k;
    }

    engine::SubscriptionSet subscriptions;
    // Frame numbers, one per finish event, so the size also tells how often the event was raised.
    std::vector<int64_t> finished;
    std::vector<int64_t> burnt;
    // Positions passed by the garbage event, one per thrown product.
    std::vector<engine::Vec2> thrown;
};

// Follows one pan through both timers. Cooking is counted from the frame Press returns, burning
// from the frame the pan became cooked, so each timer is measured alone. At 60 frames a second the
// 5 s cook takes about 300 frames.
TEST_F(CookerTest, CooksWhenTheCookTimerEndsAndBurnsWhenTheOvercookTimerEnds) {
    EggKitchen k = MakeEggKitchen();
    Cooker* pan = k.cookers[0];
    EXPECT_FLOAT_EQ(pan->CookTime(), CookTime());
    EXPECT_FLOAT_EQ(pan->OvercookTime(), OvercookTime());

    int64_t tap = Press(k.eggButton);
    EXPECT_TRUE(pan->Enable());
    EXPECT_EQ(pan->CurrentIngredient(), Ingredient("Egg"));
    EXPECT_FALSE(k.cookers[1]->Enable()) << "one tap starts one cooker";
    EXPECT_TRUE(pan->cookTimer->GetNode()->ActiveSelf());
    EXPECT_TRUE(pan->cookingCooker->GetNode()->ActiveSelf());
    EXPECT_FALSE(pan->emptyCooker->GetNode()->ActiveSelf());
    EXPECT_EQ(Count(StationSound::Frying), 1);
    EXPECT_TRUE(pan->cookParticleSystems[0]->IsPlaying());

    int64_t cooked = FrameWhen([&] { return pan->Cooked(); });
    EXPECT_EQ(cooked - tap, StepsToFill(CookTime()));
    // Comparing with a one-element list checks both the frame and that the event came just once.
    EXPECT_EQ(finished, (std::vector<int64_t>{cooked}));
    EXPECT_TRUE(pan->cookedCooker->GetNode()->ActiveSelf());
    EXPECT_FALSE(pan->cookingCooker->GetNode()->ActiveSelf());
    EXPECT_TRUE(pan->overcookTimer->GetNode()->ActiveSelf());
    // The instant-cook marker belongs to the boost and must stay hidden after a normal cook.
    EXPECT_FALSE(pan->instantCook->ActiveSelf());
    EXPECT_EQ(Count(StationSound::Cooked), 1);

    int64_t burns = FrameWhen([&] { return pan->Overcooked(); });
    EXPECT_EQ(burns - cooked, StepsToFill(OvercookTime()));
    EXPECT_EQ(burnt, (std::vector<int64_t>{burns}));
    EXPECT_TRUE(pan->burnCooker->GetNode()->ActiveSelf());
    EXPECT_FALSE(pan->cookedCooker->GetNode()->ActiveSelf());
    EXPECT_FALSE(pan->cookParticleSystems[0]->GetNode()->ActiveSelf());
    EXPECT_TRUE(pan->overcookParticleSystems[0]->IsPlaying());
}

// The level is set before the kitchen is built, so the pan is set up with the level 2 times: 3 s
// to cook instead of 5, and 8 s to burn instead of 6.
TEST_F(CookerTest, UpgradedToolCooksFasterAndBurnsLater) {
    Tool("Pan")->SetUpgradableLevel(2);
    EggKitchen k = MakeEggKitchen();
    EXPECT_FLOAT_EQ(k.cookers[0]->CookTime(), 3);
    EXPECT_FLOAT_EQ(k.cookers[0]->OvercookTime(), 8);
    int64_t tap = Press(k.eggButton);
    EXPECT_EQ(FrameWhen([&] { return k.cookers[0]->Cooked(); }) - tap, StepsToFill(3));
}

// Setting blockInstantCook turns the boost on. The frames are stepped one at a time because the
// test pins the exact frame: still uncooked after one, cooked after two.
TEST_F(CookerTest, InstantCookIsReadyAtTheEndOfTheSecondFrameAfterTheTapWithoutItsTimer) {
    controller->blockInstantCook = true;
    EggKitchen k = MakeEggKitchen();
    Cooker* pan = k.cookers[0];
    Press(k.eggButton);
    EXPECT_TRUE(pan->Enable());
    EXPECT_FALSE(pan->cookTimer->GetNode()->ActiveSelf()) << "the cook timer is not shown";
    Frames(1);
    EXPECT_FALSE(pan->Cooked()) << "end of the first frame after the tap";
    Frames(1);
    EXPECT_TRUE(pan->Cooked()) << "end of the second frame after the tap";
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_TRUE(pan->instantCook->ActiveSelf());
    EXPECT_TRUE(pan->cookParticleSystems[0]->IsPlaying());
}

TEST_F(CookerTest, NoBurnKeepsACookedProductForEverAndShowsItsMarker) {
    controller->blockNoBurn = true;
    EggKitchen k = MakeEggKitchen();
    Cooker* pan = k.cookers[0];
    Press(k.eggButton);
    FrameWhen([&] { return pan->Cooked(); });
    EXPECT_TRUE(pan->noBurn->GetBool("TimerIn"));
    EXPECT_FALSE(pan->overcookTimer->GetNode()->ActiveSelf());
    // Ten times the level 0 burn time of 6 s, so a burn that was merely delayed would show up too.
    Seconds(60);
    EXPECT_TRUE(pan->Cooked());
    EXPECT_FALSE(pan->Overcooked());
    EXPECT_TRUE(burnt.empty());
}

// Both plates could take the egg, so finding it on the first and the second still free shows the
// order in which plates are tried.
TEST_F(CookerTest, TapOnACookedProductPutsItOnTheFirstPlateThatTakesIt) {
    EggKitchen k = MakeEggKitchen();
    Cooker* pan = k.cookers[0];
    Tap(k.eggButton);
    FrameWhen([&] { return pan->Cooked(); });
    // Counted after the button tap, so only a touch sound from the tap on the pan can change it.
    int touches = Count(StationSound::Touch);
    Tap(pan);
    EXPECT_EQ(k.plates[0]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Egg")}));
    EXPECT_TRUE(k.plates[1]->IsPlateFree());
    EXPECT_FALSE(pan->Enable());
    EXPECT_TRUE(pan->emptyCooker->GetNode()->ActiveSelf());
    EXPECT_EQ(Count(StationSound::Touch), touches) << "a delivering tap plays no touch sound";
    EXPECT_EQ(Count(StationSound::Food2Dish), 1);
    // The timer does not vanish with the tap but gets up to 120 frames to hide. The check after it
    // fails if that limit runs out.
    FrameWhen([&] { return !pan->overcookTimer->GetNode()->ActiveSelf(); }, 120);
    EXPECT_FALSE(pan->overcookTimer->GetNode()->ActiveSelf()) << "the overcook timer leaves";
}

// Each shown plate already holds an egg and refuses another, so the tap has nowhere to deliver.
// Unlike a delivering tap, it plays the touch sound.
TEST_F(CookerTest, CookedProductStaysWhenEveryPlateRefusesIt) {
    EggKitchen k = MakeEggKitchen();  // two plates shown at the plate tool's level 0
    for (Plate* plate : k.zone->ShownPlates()) plate->AddIngredient(Ingredient("Egg"));
    Cooker* pan = k.cookers[0];
    Tap(k.eggButton);
    FrameWhen([&] { return pan->Cooked(); });
    int touches = Count(StationSound::Touch);
    Tap(pan);
    EXPECT_TRUE(pan->Cooked());
    EXPECT_TRUE(pan->Enable());
    EXPECT_EQ(Count(StationSound::Touch), touches + 1);
}

// Second tap on a burnt product, some frames after the first.
struct DoubleTapCase {
    const char* name;
    int framesBetween;
    // Whether the second tap is expected to empty the pan.
    bool thrown;
};

class CookerDoubleTapTest : public CookerTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(CookerDoubleTapTest, SecondTapWithinTheWindowThrowsTheBurntProductAway) {
    EggKitchen k = BurntPan();
    Cooker* pan = k.cookers[0];
    int touches = Count(StationSound::Touch);
    Tap(pan);
    EXPECT_TRUE(pan->Overcooked()) << "the first tap only arms the double tap";
    EXPECT_EQ(Count(StationSound::Touch), touches + 1);
    // Two more frames pass on top of these between the presses: 20 gives 22, inside the 24-frame
    // window, while 23 gives 25, just past it.
    Frames(GetParam().framesBetween);
    Tap(pan);
    EXPECT_EQ(!pan->Enable(), GetParam().thrown);
    // Has to stop the test on a mismatch, since thrown[0] is read next.
    ASSERT_EQ(thrown.size(), GetParam().thrown ? 1u : 0u);
    if (GetParam().thrown) {
        EXPECT_FLOAT_EQ(thrown[0].x, pan->GetNode()->Position().x);
        EXPECT_FLOAT_EQ(thrown[0].y, pan->GetNode()->Position().y);
        EXPECT_TRUE(pan->emptyCooker->GetNode()->ActiveSelf());
        EXPECT_FALSE(pan->overcookParticleSystems[0]->GetNode()->ActiveSelf());
    } else {
        // This tap follows the late one by only 2 frames. It can throw only if the late tap opened
        // a new window instead of being ignored.
        Tap(pan);
        EXPECT_FALSE(pan->Enable()) << "a late second tap re-arms, and the next one throws";
    }
}

// garbageClickTime is 0.4 s: 24 frames; the second press comes framesBetween + 2 frames after the first.
INSTANTIATE_TEST_SUITE_P(Windows, CookerDoubleTapTest,
                         ::testing::Values(DoubleTapCase{"Quick", 0, true}, DoubleTapCase{"JustInside", 20, true},
                                           DoubleTapCase{"JustOutside", 23, false}, DoubleTapCase{"Late", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks three separate ways to stop a tap: blocking the zone, switching off the dispatcher and
// blocking one cooker. The single click counted at the end of the second part shows that neither
// stopped tap raised the click event.
TEST_F(CookerTest, BlockedCookerAndSwitchedOffDispatcherIgnoreTaps) {
    EggKitchen k = MakeEggKitchen();
    int clicks = 0;
    auto clicked = KitchenElement::OnKitchenElementClicked.Add([&] { ++clicks; });
    // Drops sounds from building the kitchen, so the empty check covers the blocked tap alone.
    played.clear();
    k.zone->BlockZone();
    Tap(k.eggButton);
    EXPECT_FALSE(k.cookers[0]->Enable());
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(played.empty());

    k.zone->UnblockZone();
    dispatcher->SetEnabled(false);
    Tap(k.eggButton);
    EXPECT_FALSE(k.cookers[0]->Enable());
    dispatcher->SetEnabled(true);
    Tap(k.eggButton);
    EXPECT_TRUE(k.cookers[0]->Enable()) << "taps reach the stations again";
    EXPECT_EQ(clicks, 1);

    FrameWhen([&] { return k.cookers[0]->Cooked(); });
    // The plates are still free, so the block is the only thing that keeps the egg in the pan.
    k.cookers[0]->blockElement = true;
    Tap(k.cookers[0]);
    EXPECT_TRUE(k.cookers[0]->Cooked()) << "a blocked cooker keeps its product";
}

TEST_F(CookerTest, AutomaticCookerDeliversInTheFrameItIsCookedAndIgnoresTaps) {
    EggKitchen k = MakeEggKitchen();
    Cooker* pan = k.cookers[0];
    pan->autoRealease = true;
    int clicks = 0;
    auto clicked = Cooker::OnClickCooker.Add([&] { ++clicks; });
    Tap(k.eggButton);
    Tap(pan);
    EXPECT_EQ(clicks, 0);
    bool emptyAtFinish = false;
    // The pan is read inside the event because by the end of the frame it would be empty in either
    // order. The flag starts false, so an event that never comes fails the test as well.
    auto atFinish = Cooker::OnFinishCooker.Add([&] { emptyAtFinish = !pan->Enable(); });
    FrameWhen([&] { return !finished.empty(); });
    EXPECT_TRUE(emptyAtFinish) << "the product left before the finish event";
    EXPECT_EQ(k.plates[0]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Egg")}));
}

TEST_F(CookerTest, BusyCookersAndAFreePlateRuleRefuseTheButton) {
    EggKitchen k = MakeEggKitchen();  // two pans shown at the pan's level 0
    Tap(k.eggButton);
    Tap(k.eggButton);
    EXPECT_TRUE(k.cookers[0]->Enable());
    EXPECT_TRUE(k.cookers[1]->Enable());
    EXPECT_FALSE(k.cookers[2]->Enable()) << "hidden cookers never start";
    EXPECT_FALSE(k.eggButton->GetCookerZone()->ClickIngredient(Ingredient("Egg")));

    // All pans here are idle, so the refusal can only come from needFreePlate together with plates
    // that already hold an egg.
    EggKitchen other = MakeEggKitchen();
    for (Plate* plate : other.zone->ShownPlates()) plate->AddIngredient(Ingredient("Egg"));
    for (Cooker* cooker : other.cookers) cooker->needFreePlate = true;
    EXPECT_FALSE(other.pans->ClickIngredient(Ingredient("Egg")));
    EXPECT_FALSE(other.cookers[0]->Enable());
}

// The burnt egg still occupies the first pan, so the next button tap goes to the second. The event
// then reaches both pans, and the one still cooking must keep its egg.
TEST_F(CookerTest, SecondChanceEmptiesBurntCookersOnly) {
    EggKitchen k = BurntPan();
    Tap(k.eggButton);  // the second pan starts cooking
    ASSERT_TRUE(k.cookers[1]->Enable());
    SecondChancePanel::OnUseSecondChance.Raise();
    EXPECT_FALSE(k.cookers[0]->Enable());
    EXPECT_TRUE(k.cookers[1]->Enable());
    EXPECT_FALSE(k.cookers[1]->Cooked());
}

// The lookup returns null in three cases: no pan is cooking, the ingredient cooking is not in the
// order, or the product has burnt. One matching ingredient is enough, as the Cheese in the order
// is never cooked.
TEST_F(CookerTest, HintFindsTheCookerOfAnOrderedIngredientUnlessItBurnt) {
    EggKitchen k = MakeEggKitchen();
    std::vector<IngredientSO*> order{Ingredient("Egg"), Ingredient("Cheese")};
    EXPECT_EQ(k.zone->GetCooker(order), nullptr);
    Tap(k.eggButton);
    EXPECT_EQ(k.zone->GetCooker(order), k.cookers[0]);
    EXPECT_EQ(k.zone->GetCooker({Ingredient("Bread")}), nullptr);
    FrameWhen([&] { return k.cookers[0]->Overcooked(); });
    EXPECT_EQ(k.zone->GetCooker(order), nullptr);
    EXPECT_TRUE(k.zone->CanCook(PlateType::Egg)) << "the second pan is not burnt";
}

// What each kind plays when it starts and when it is done, whether it burns and whether the level hears it finish.
struct KindCase {
    const char* name;
    // Pointer to a StationTest builder, which lets each table row choose the cooker class as plain
    // data.
    std::unique_ptr<engine::Node> (StationTest::*build)(const std::string&, engine::Vec3, bool);
    std::vector<StationSound> sounds;  // start, done
    bool burns;
    bool announcesFinish;
};

class CookerKindTest : public CookerTest, public ::testing::WithParamInterface<KindCase> {};

// Runs every kind through the same tap, cook and wait, so the rows differ only in the cooker class
// and the expected results.
TEST_P(CookerKindTest, KindChangesSoundsBurningAndTheFinishEvent) {
    const KindCase& kind = GetParam();
    EggKitchen k = MakeEggKitchen(0, 4, false);
    auto tree = (this->*kind.build)("Kind", {0, -1, 0}, true);
    auto* cooker = engine::Instantiate(std::move(tree), k.pans->GetNode())->GetComponent<Cooker>();
    // The cooker joins the list before InitZone runs, so the zone is set up with it in place.
    k.pans->cookers.emplace_back(cooker);
    k.zone->InitZone(EggZoneData());
    played.clear();
    Tap(k.eggButton);
    FrameWhen([&] { return cooker->Cooked(); });
    // Waits out the whole burn time plus two spare frames for all kinds. For Soda this proves that
    // it does not burn; for the others it also shows that burning adds no sound to the list.
    Frames(StepsToFill(OvercookTime()) + 2);
    std::vector<StationSound> heard;
    for (StationSound s : played) {
        // The button tap's own touch sound is not part of what a kind plays; the rest keep their
        // playing order.
        if (s != StationSound::Touch) heard.push_back(s);
    }
    EXPECT_EQ(heard, kind.sounds);
    EXPECT_EQ(cooker->Overcooked(), kind.burns);
    EXPECT_EQ(finished.size(), kind.announcesFinish ? 1u : 0u);
}

// Burning and announcing are independent: Blender burns yet raises no finish event, while Soda
// does neither. An empty sound list, as for Cake, means the kind must stay silent from start to
// burn.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CookerKindTest,
    ::testing::Values(
        KindCase{"Base", &StationTest::BuildCooker<Cooker>, {StationSound::Frying, StationSound::Cooked}, true, true},
        KindCase{"Boiling",
                 &StationTest::BuildCooker<BoilingCooker>,
                 {StationSound::Boiling, StationSound::Cooked},
                 true,
                 true},
        KindCase{"Cake", &StationTest::BuildCooker<CakeCooker>, {}, true, true},
        KindCase{"Oven", &StationTest::BuildCooker<OvenCooker>, {StationSound::StartOven}, true, true},
        KindCase{"Rice", &StationTest::BuildCooker<RiceCooker>, {StationSound::Food2Dish}, true, true},
        KindCase{"Blender",
                 &StationTest::BuildCooker<DrinkCookerOneBlender>,
                 {StationSound::DrinkFilling, StationSound::Cooked},
                 true,
                 false},
        KindCase{"Soda",
                 &StationTest::BuildCooker<SodaCooker>,
                 {StationSound::DrinkFilling, StationSound::DrinkReady},
                 false,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
