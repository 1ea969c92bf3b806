// The pourer's queue and movement.
#include "kitchen/stations/drinks/move_drink.h"

#include "kitchen/stations/drinks/drink.h"
#include "kitchen/stations/zones/drink_zone.h"
#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas_group.h"

// Works through a queue of refilling drinks. Drink's static event brings an index to
// OnRefillDrink, which appends it and starts Move if it is alone in the list; Move approaches the
// front drink's point, pours, and only then removes it. A subclass can replace Move and reuse
// Approach, Pour and the fades.
void MoveDrink::Awake() {
    if (drink) startPosition = drink->LocalPosition();
    animationTime = serveClip ? serveClip->length : 0.0f;
}

void MoveDrink::OnEnable() {
    // The event is static, so the index comes from whichever drink raised it and carries no zone.
    refills = Drink::OnRefillDrink.Add([this](int index) { OnRefillDrink(index); });
}

void MoveDrink::OnDisable() {
    refills.Reset();
    // The movement ends with the node; a queue left behind would keep the next refill from starting it again.
    targetList.clear();
}

// Only stores the values: a pour already waiting keeps its duration, and the next Pour reads the
// new speed.
void MoveDrink::SetAnimatorSpeed(float newSpeed, int newLevel) {
    speed = newSpeed;
    level = newLevel;
}

void MoveDrink::OnRefillDrink(int index) {
    targetList.push_back(index);
    // Size 1 means the list was empty before this push. A second drink makes it 2 and is picked up
    // by the loop already running.
    if (targetList.size() == 1) moving = StartRoutine(Move());
}

engine::Routine MoveDrink::Move() {
    GetNode()->SetAsLastSibling();
    while (!targetList.empty()) {
        int index = targetList.front();
        // An index without a point skips the approach but is still poured and removed, so it
        // cannot hold up the queue.
        bool known = index >= 0 && index < static_cast<int>(drinkPositions.size()) && drinkPositions[index];
        if (known) co_await Approach(drinkPositions[index]->LocalPosition());
        co_await Pour(index);
        targetList.erase(targetList.begin());
    }
    GetNode()->SetAsFirstSibling();
    co_await Approach(startPosition);
}

engine::Routine MoveDrink::Approach(engine::Vec3 target) {
    float t = 0;
    while (t < 1) {
        if (drink) {
            // Each frame covers share t of the distance still left, which gives the easing. With
            // fadeTime 0.5 and frames of 0.1 s, t runs 0, 0.2, 0.4 and so on; after the 0.4 step
            // 0.8 * 0.6 = 0.48 of the way remains.
            engine::Vec3 position = engine::Vec3::Lerp(drink->LocalPosition(), target, engine::Clamp01(t));
            position.z = 0;
            drink->SetLocalPosition(position);
        }
        t = fadeTime > 0 ? t + engine::Time::DeltaTime() / fadeTime : 1.0f;
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine MoveDrink::Pour(int index) {
    Drink* target = nullptr;
    if (drinkZone && index >= 0 && index < static_cast<int>(drinkZone->Drinks().size())) {
        target = drinkZone->Drinks()[index];
    }
    // A missing drink or timer counts as full, which ends the pour below.
    float progress = target && target->RefillTimer() ? target->RefillTimer()->Lerp() : 1.0f;
    // With speed 2 and the refill at 0.25 on arrival, 2 - 0.5 = 1.5 seconds are left.
    float duration = speed - progress * speed;
    // The drink filled before the pourer reached it: nothing is left to pour.
    if (duration <= 0) co_return;
    // Fits the clip to the time left: a 3 second clip over 1.5 seconds plays at rate 2.
    float rate = animationTime / duration;
    engine::Node* glass = target && target->GetNode()->ChildCount() > 0 ? target->GetNode()->Child(0) : nullptr;
    if (auto* glassAnimator = glass ? glass->GetComponent<engine::Animator>() : nullptr) {
        glassAnimator->speed = rate;
        glassAnimator->SetBool("Serve", true);
    }
    if (animator) {
        animator->SetTrigger("Serve");
        animator->speed = rate;
    }
    co_await engine::Wait::Seconds(duration);
}

engine::Routine MoveDrink::FadeIn(engine::CanvasGroup* group) {
    return Fade(group, 1);
}

engine::Routine MoveDrink::FadeOut(engine::CanvasGroup* group) {
    return Fade(group, 0);
}

engine::Routine MoveDrink::Fade(engine::CanvasGroup* group, float target) {
    // Held as a Ref and tested again after each wait, so the fade stops if the group has gone.
    engine::Ref<engine::CanvasGroup> alpha(group);
    if (!alpha) co_return;
    float start = alpha->Alpha();
    float t = 0;
    while (t < 1) {
        if (!alpha) co_return;
        // Measured from the fixed start, so the fade is linear: from 1 to 0, t = 0.25 gives 0.75.
        alpha->SetAlpha(start + (target - start) * engine::Clamp01(t));
        t = fadeTime > 0 ? t + engine::Time::DeltaTime() / fadeTime : 1.0f;
        co_await engine::Wait::NextFrame();
    }
    // The loop ends once t reaches 1 without writing that step, so the exact target is set here.
    if (alpha) alpha->SetAlpha(target);
}
