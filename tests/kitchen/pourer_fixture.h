/*
 * Lets a test pick the pourer class and the number of pouring points, and gives it a working zone
 * around them. BuildJuiceZone puts the nodes together while they are detached, fills in the
 * component fields, and hangs the finished root under the kitchen last. It returns the pourer and
 * leaves the zone and its drinks in the fixture's fields, which are null and empty until then. A
 * second call would replace the zone but append to the drinks, so a test builds one zone.
 */
#pragma once
// The donut café's juice zone with a pourer of kind T: four drinks in a column, the pourer's bottle resting below
// them and a pouring point beside each drink (under a holder of their own, moved, so that the points' local and
// world places differ from the bottle's).

#include <memory>
#include <string>
#include <vector>

#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/drinks/move_drink.h"
#include "kitchen/station_fixture.h"
#include "kitchen/stations/timers/timer.h"

class PourerTest : public StationTest {
public:
    template <class T>
    T* BuildJuiceZone(int points = 4) {
        auto root = std::make_unique<engine::Node>("JuiceZone");
        zone = root->AddComponent<DrinkZone>();
        for (int i = 0; i < 4; ++i) {
            auto node = std::make_unique<engine::Node>("Drink" + std::to_string(i));
            engine::Node* glass = node->AddChild("Glass");
            AddAnimator(glass, "DrinkGlass");
            AddHitArea(node.get(), {3.2f, 1.5f - 1.3f * static_cast<float>(i), 0}, 1.1f);
            auto* drink = node->AddComponent<Drink>();
            drink->plate = AddLevels(node.get(), "Glass/Levels");
            drink->ingredients.emplace_back(AddLevels(node.get(), "Empty"));
            drink->ingredients.emplace_back(AddLevels(node.get(), "Full"));
            drink->refillTimer = engine::Instantiate(BuildRefillTimer(animations), node.get())->GetComponent<Timer>();
            // Hands the finished node over without copying it, so the drink pointer stays good for
            // the two lists filled next.
            engine::Instantiate(std::move(node), root.get());
            drinks.push_back(drink);
            zone->plates.emplace_back(drink);
        }
        auto pourerNode = std::make_unique<engine::Node>("Pourer");
        pourerNode->SetLocalPosition({0.5f, 0.25f, 0});
        auto* pourer = pourerNode->AddComponent<T>();
        pourer->drinkZone = zone;
        engine::Node* bottle = pourerNode->AddChild("Bottle");
        bottle->SetLocalPosition({3.2f, -4.2f, 0});
        pourer->drink = bottle;
        pourer->animator = AddAnimator(bottle, "Pourer");
        pourer->serveClip = animations.Clip("Pourer.Serve");
        engine::Node* holder = pourerNode->AddChild("Points");
        holder->SetLocalPosition({-1, 0.5f, 0});
        for (int i = 0; i < points; ++i) {
            engine::Node* point = holder->AddChild("Point" + std::to_string(i));
            // The heights repeat after four points, so a fifth lands on the first. Within the
            // zone, point 0 is at x 0.5 - 1 + 2.2 = 1.7 and y 0.25 + 0.5 + 1.8 = 2.55.
            point->SetLocalPosition({2.2f, 1.8f - 1.3f * static_cast<float>(i % 4), 0});
            pourer->drinkPositions.emplace_back(point);
        }
        engine::Instantiate(std::move(pourerNode), root.get());
        engine::Instantiate(std::move(root), kitchen);
        return pourer;
    }
    // Child 0 is the glass because BuildJuiceZone adds it first; a child added before it would
    // break this.
    bool GlassServing(int i) const {
        return drinks[i]->GetNode()->Child(0)->GetComponent<engine::Animator>()->GetBool("Serve");
    }

    DrinkZone* zone = nullptr;
    std::vector<Drink*> drinks;
};
