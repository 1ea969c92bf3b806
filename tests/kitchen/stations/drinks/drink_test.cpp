// Drinks: the zone's set-up, refills on the refill timer's frames, the instant-cook boost, the pourer serving the
// refilling drinks in order, and the glass's end animation.
#include "kitchen/stations/drinks/drink.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/drinks/move_drink.h"
#include "kitchen/station_fixture.h"
#include "kitchen/stations/drinks/timer_end_animation.h"
#include "platform/engine/animation_clip.h"

namespace {

// Builds a juice zone of four drinks by hand and runs it through refills, taps and pouring. Build
// only assembles the tree: a test enters a restaurant level first, then builds, then calls
// InitZone, which shows the drinks the level allows and starts their refills. Those refills feed
// the pourer's queue and enable the drinks when their timers end. The tests reach the pieces
// through the zone, pourer and drinks pointers, which Build fills.
class DrinkTest : public StationTest {
protected:
    // The juice zone: four drinks in a column, a pourer resting below them with a pouring point beside each drink.
    void Build(bool withPourer = true) {
        auto root = std::make_unique<engine::Node>("JuiceZone");
        zone = root->AddComponent<DrinkZone>();
        for (int i = 0; i < 4; ++i) {
            // The column runs downwards in steps of 1.3: y is 1.5, 0.2, -1.1 and -2.4 for drinks 0
            // to 3.
            engine::Vec3 at{3.2f, 1.5f - 1.3f * i, 0};
            auto node = std::make_unique<engine::Node>("Drink" + std::to_string(i));
            engine::Node* glass = node->AddChild("Glass");
            AddAnimator(glass, "DrinkGlass");
            AddHitArea(node.get(), at, 1.1f);
            auto* drink = node->AddComponent<Drink>();
            drink->plate = AddLevels(node.get(), "Glass/Levels");
            // The order matters: the tests read ingredients[0] as the empty glass and
            // ingredients[1] as the full one.
            drink->ingredients.emplace_back(AddLevels(node.get(), "Empty"));
            drink->ingredients.emplace_back(AddLevels(node.get(), "Full"));
            drink->refillTimer = engine::Instantiate(BuildRefillTimer(animations), node.get())->GetComponent<Timer>();
            drink->instantCook = node->AddChild("InstantCook");
            auto* end = glass->AddComponent<TimerEndAnimation>();
            end->drink = drink;
            end->animator = glass->GetComponent<engine::Animator>();
            end->clip = animations.Clip("Glass.Full");
            end->boolEvent = "End";
            // The node is moved away here, so everything that needs it through the unique_ptr
            // comes earlier; from here on only the raw drink pointer is used.
            engine::Instantiate(std::move(node), root.get());
            drinks.push_back(drink);
            zone->plates.emplace_back(drink);
        }
        if (withPourer) {
            auto pourerNode = std::make_unique<engine::Node>("Pourer");
            pourer = pourerNode->AddComponent<MoveDrink>();
            pourer->drinkZone = zone;
            engine::Node* jug = pourerNode->AddChild("Jug");
            jug->SetLocalPosition({3.2f, -4.2f, 0});
            pourer->drink = jug;
            pourer->animator = AddAnimator(jug, "Pourer");
            pourer->serveClip = animations.Clip("Pourer.Serve");
            for (int i = 0; i < 4; ++i) {
                engine::Node* point = pourerNode->AddChild("Point" + std::to_string(i));
                // Each point lies 1 to the left of its drink and 0.3 above it. For drink 1 that is
                // (2.2, 0.5) beside (3.2, 0.2). The order must match the drinks, since the
                // pourer's queue holds drink indices.
                point->SetLocalPosition({2.2f, 1.8f - 1.3f * i, 0});
                pourer->drinkPositions.emplace_back(point);
            }
            engine::Instantiate(std::move(pourerNode), root.get());
        }
        engine::Instantiate(std::move(root), kitchen);
    }
    float RefillTime(int level) { return static_cast<float>(Tool("JuiceGlass")->timeAmount[level]); }
    bool GlassServing(int i) {
        // Child(0) is the glass because Build adds it to the drink's node before anything else; a
        // child added ahead of it would break this lookup.
        return drinks[i]->GetNode()->Child(0)->GetComponent<engine::Animator>()->GetBool("Serve");
    }

    DrinkZone* zone = nullptr;
    MoveDrink* pourer = nullptr;
    std::vector<Drink*> drinks;
};

TEST_F(DrinkTest, ShownDrinksStartTheLevelRefillingAndAreFullWhenTheirTimerEnds) {
    EnterRestaurant(0, 0, 2);
    Build(false);
    std::vector<int> refills;
    // The listener has to be in place before InitZone, which raises the first refills itself: the
    // list is checked with no frame in between.
    auto refilling = Drink::OnRefillDrink.Add([&](int index) { refills.push_back(index); });
    int64_t start = engine::Time::FrameCount();
    zone->InitZone(JuiceZoneData());
    EXPECT_EQ(refills, (std::vector<int>{0, 1})) << "the glass's quantity at level 0 is 2";
    ASSERT_EQ(zone->Drinks().size(), 4u);
    EXPECT_FALSE(drinks[2]->GetNode()->ActiveSelf());
    EXPECT_FALSE(drinks[1]->Enable());
    EXPECT_TRUE(drinks[1]->ingredients[0]->GetNode()->ActiveSelf()) << "the empty glass shows";
    EXPECT_EQ(drinks[1]->PlateElements(), (std::vector<IngredientSO*>{Ingredient("Orange")}));
    EXPECT_EQ(zone->FirstFullDrink(), nullptr);
    EXPECT_EQ(Count(StationSound::DrinkFilling), 2);

    int clicks = 0;
    auto clicked = KitchenElement::OnKitchenElementClicked.Add([&] { ++clicks; });
    Tap(drinks[0]);
    EXPECT_EQ(clicks, 0) << "a refilling drink ignores taps";

    int64_t full = FrameWhen([&] { return drinks[0]->Enable(); });
    // The wait is counted from the frame of InitZone and comes to one frame more than the steps
    // the timer needs to fill.
    EXPECT_EQ(full - start, StepsToFill(RefillTime(0)) + 1);
    EXPECT_TRUE(drinks[1]->Enable());
    EXPECT_TRUE(drinks[0]->ingredients[1]->GetNode()->ActiveSelf());
    EXPECT_FALSE(drinks[0]->instantCook->ActiveSelf());
    EXPECT_EQ(zone->FirstFullDrink(), drinks[0]);
    EXPECT_EQ(zone->GetPlate(PlateType::OrangeJuice, {Ingredient("Orange")}), drinks[0]);
    EXPECT_EQ(zone->GetPlate(PlateType::Egg, {Ingredient("Egg")}), nullptr);
    // Still two after the first refills have ended, so neither the end of a refill nor the hidden
    // drinks 2 and 3 raised the event again.
    EXPECT_EQ(refills.size(), 2u) << "hidden drinks never refill";
}

TEST_F(DrinkTest, DrinkZoneComparesTheLevelIndexItselfWithItsUnlockLevel) {
    // The juice zone's unlock level is 2: an ordinary zone shows from index 1, the drink zone from index 2.
    for (int index : {1, 2}) {
        EnterRestaurant(0, 0, index);
        Build(false);
        zone->InitZone(JuiceZoneData());
        EXPECT_EQ(zone->GetNode()->ActiveSelf(), index >= 2) << index;
        // At index 1 the two answers differ: IsZoneUnlock already says yes while the drink zone
        // keeps itself hidden. At index 2 both agree.
        EXPECT_TRUE(Zone::IsZoneUnlock(JuiceZoneData()));
        // The zone just built is the kitchen's last child. It is switched off so that it plays no
        // part in the next pass.
        kitchen->Child(kitchen->ChildCount() - 1)->SetActive(false);
        // Build appends to this list, so without clearing it indices 0 to 3 would still point at
        // the previous pass's drinks.
        drinks.clear();
    }
}

TEST_F(DrinkTest, InstantCookRefillsInOneFrameAndShowsTheMarker) {
    EnterRestaurant(0, 0, 2);
    // Set before InitZone because the refills start there. With the flag on, a single frame fills
    // the glass and the marker shows; the ordinary refill tested above leaves the marker hidden.
    controller->blockInstantCook = true;
    Build(false);
    zone->InitZone(JuiceZoneData());
    Frames(1);
    EXPECT_TRUE(drinks[0]->Enable());
    EXPECT_TRUE(drinks[0]->instantCook->ActiveSelf());
}

TEST_F(DrinkTest, PourerServesTheRefillingDrinksInOrderThenReturns) {
    EnterRestaurant(0, 0, 2);
    Build();
    // Read before InitZone, while the jug has not yet left its resting place; the distances below
    // are measured from it.
    engine::Vec3 rest = pourer->StartPosition();
    zone->InitZone(JuiceZoneData());
    EXPECT_EQ(pourer->TargetList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(pourer->GetNode()->SiblingIndex(), pourer->GetNode()->Parent()->ChildCount() - 1) << "drawn on top";

    int64_t start = engine::Time::FrameCount();
    int64_t first = FrameWhen([&] { return GlassServing(0); });
    EXPECT_NEAR(first - start, 30, 1) << "half a second to reach the first drink";
    engine::Vec3 at = pourer->drink->LocalPosition();
    EXPECT_NEAR(at.x, pourer->drinkPositions[0]->LocalPosition().x, 0.1f);
    EXPECT_NEAR(at.y, pourer->drinkPositions[0]->LocalPosition().y, 0.1f);
    EXPECT_FALSE(GlassServing(1));
    // The pourer arrives while the refill is already running, so only the unfilled part is left to
    // pour. If the timer stood at 0.25 on arrival, 0.75 would be left: 45 frames of pouring plus
    // 30 of travel, 75 in total.
    float left = 1 - drinks[0]->RefillTimer()->Lerp();  // speed 1: one second for a whole refill

    // Starts huge so that the first measured distance replaces it.
    float nearestRest = 1e9f;
    int64_t second = FrameWhen([&] {
        // The condition doubles as a probe: it runs while the jug travels and keeps the smallest
        // distance to the resting place. The second point is about 4.8 away from there, so a value
        // near 0 could only come from a detour home.
        nearestRest = std::min(nearestRest, (pourer->drink->LocalPosition() - rest).Length());
        return GlassServing(1);
    });
    EXPECT_NEAR(second - first, left * 60 + 30, 2) << "pours the rest of the first refill, then moves on";
    EXPECT_GT(nearestRest, 1.0f) << "goes straight to the second drink";
    // A drink leaves the queue once it has been served, while the one being poured stays at the
    // front.
    EXPECT_EQ(pourer->TargetList(), (std::vector<int>{1}));

    FrameWhen([&] { return !pourer->IsMoving(); }, 600);
    EXPECT_TRUE(pourer->TargetList().empty());
    EXPECT_NEAR((pourer->drink->LocalPosition() - rest).Length(), 0, 0.1f);
    // The raised drawing order lasts only for the trip: back at rest, the pourer is the first
    // sibling again.
    EXPECT_EQ(pourer->GetNode()->SiblingIndex(), 0);
}

TEST_F(DrinkTest, TapOnTheZoneOutsideTheDrinksGoesToTheFirstFullDrinkOnce) {
    EnterRestaurant(0, 0, 2);
    Build(false);
    auto* area = zone->GetNode()->AddComponent<engine::HitArea2D>();
    // With the size below, the area spans y from -3.2 to 2.4 and so covers the whole column,
    // hidden drinks included. Its order of -1 puts it beneath the drinks, so that a visible drink
    // gets its own tap first.
    area->offset = {3.2f, -0.4f};
    area->size = {2.2f, 5.6f};
    area->sortingOrder = -1;
    zone->InitZone(JuiceZoneData());
    int clicks = 0;
    auto clicked = KitchenElement::OnKitchenElementClicked.Add([&] { ++clicks; });
    auto tapAt = [&](engine::Vec3 world) {
        engine::Vec2 at = camera->WorldToScreenPoint(world).XY();
        engine::PointerInput::Down(at);
        // Press and release fall in separate frames, so that each is seen by a frame of its own.
        Frames(1);
        engine::PointerInput::Up(at);
        Frames(1);
    };
    // Drink 3 is hidden at this level, so its place at y -2.4 is a spot where only the zone's area
    // can receive the tap.
    engine::Vec3 hiddenDrink = drinks[3]->GetNode()->Position();
    tapAt(hiddenDrink);
    EXPECT_EQ(clicks, 0) << "no drink is full yet";
    FrameWhen([&] { return zone->FirstFullDrink() != nullptr; });
    tapAt(hiddenDrink);
    EXPECT_EQ(clicks, 1) << "the zone passed the tap to the full drink";
    Tap(drinks[0]);
    EXPECT_EQ(clicks, 2) << "a tap on a drink is that drink's tap only";
}

TEST_F(DrinkTest, GlassEndAnimationStartsOneClipLengthBeforeTheRefillEnds) {
    EnterRestaurant(0, 0, 2);
    Build(false);
    zone->InitZone(JuiceZoneData());
    auto* glass = drinks[0]->GetNode()->Child(0)->GetComponent<engine::Animator>();
    float lead = animations.Clip("Glass.Full")->length;
    // Stops 0.05 s before the expected start; the next wait ends 0.05 s after it. With a refill of
    // 3 s and a clip of 0.5 s, the checks fall at 2.45 s and 2.55 s, on either side of 2.5 s. The
    // clip must be longer than 0.05 s for the drink to be still refilling at the second check.
    Seconds(RefillTime(0) - lead - 0.05);
    EXPECT_FALSE(glass->GetBool("End"));
    Seconds(0.1);
    EXPECT_TRUE(glass->GetBool("End"));
    EXPECT_FALSE(drinks[0]->Enable()) << "still refilling";
}

}  // namespace
