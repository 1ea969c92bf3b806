// The champagne bottle's round of the glasses.
#include "kitchen/stations/drinks/champagne_movement.h"

#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/canvas_group.h"

// Replaces the base pourer's round with one that crossfades two bottles. OnRefillDrink queues
// through the base, which may start Move, and then resets the glass; Move visits and pours the
// queued indexes until none is left.
void ChampagneMovement::OnRefillDrink(int index) {
    MoveDrink::OnRefillDrink(index);
    if (!drinkZone || index < 0 || index >= static_cast<int>(drinkZone->Drinks().size())) return;
    Drink* refilling = drinkZone->Drinks()[index];
    engine::Node* glass =
        refilling && refilling->GetNode()->ChildCount() > 0 ? refilling->GetNode()->Child(0) : nullptr;
    if (auto* glassAnimator = glass ? glass->GetComponent<engine::Animator>() : nullptr) {
        glassAnimator->SetBool("Serve", false);
    }
}

engine::Routine ChampagneMovement::Move() {
    auto pointOf = [this](int index) -> engine::Node* {
        return index >= 0 && index < static_cast<int>(drinkPositions.size()) ? drinkPositions[index].Get() : nullptr;
    };
    if (targetList.empty()) co_return;
    // Set at once rather than through Approach, so the serving bottle appears at the first glass.
    if (engine::Node* first = pointOf(targetList.front()); first && drink)
        drink->SetLocalPosition(first->LocalPosition());
    // The fades are started but not awaited, so they run while the bottle moves and pours.
    StartRoutine(FadeIn(serveBottle.Get()));
    StartRoutine(FadeOut(bucketBottle.Get()));
    while (!targetList.empty()) {
        int index = targetList.front();
        if (engine::Node* point = pointOf(index)) co_await Approach(point->LocalPosition());
        co_await Pour(index);
        // Removed only after the pour: a refill arriving meanwhile finds a non-empty list and
        // joins this round.
        targetList.erase(targetList.begin());
    }
    StartRoutine(FadeIn(bucketBottle.Get()));
    StartRoutine(FadeOut(serveBottle.Get()));
}
