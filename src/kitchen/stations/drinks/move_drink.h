#pragma once
// A pourer that travels to each drink of its zone while it refills: drinks that start refilling are queued, the
// pourer moves to the first one's pouring point, pours for the rest of that drink's refill (scaled so that a full
// refill takes `speed` seconds), goes straight on to the next queued drink, and returns to its resting place when
// the queue is empty.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class DrinkZone;

namespace engine {
class Animator;
class CanvasGroup;
class Node;
struct AnimationClip;
}  // namespace engine

class MoveDrink : public engine::Component {
public:
    // Scene.
    engine::Ref<DrinkZone> drinkZone;
    engine::Ref<engine::Node> drink;                        // the pourer that moves
    std::vector<engine::Ref<engine::Node>> drinkPositions;  // pouring point i for drink i
    engine::Ref<engine::Animator> animator;                 // the pourer's
    std::shared_ptr<const engine::AnimationClip> serveClip;
    float fadeTime = 0.5f;  // seconds of one move and of one fade
    float speed = 1;        // seconds of pouring a full refill
    int level = 1;

    const std::vector<int>& TargetList() const { return targetList; }
    bool IsMoving() const { return moving.IsRunning(); }
    engine::Vec3 StartPosition() const { return startPosition; }

    // Content entry point: stores the pouring speed and the level.
    virtual void SetAnimatorSpeed(float newSpeed, int newLevel);
    // Queues a refilling drink; the first one queued into an empty list starts the movement.
    virtual void OnRefillDrink(int index);
    // Alpha of the group to 1 (or 0) over fadeTime.
    engine::Routine FadeIn(engine::CanvasGroup* group);
    engine::Routine FadeOut(engine::CanvasGroup* group);

protected:
    // Takes the resting place and the pouring clip's length.
    void Awake() override;
    // Listens to every drink's refill while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The movement over the queue.
    virtual engine::Routine Move();

    // One approach of the pourer towards a local position, easing out.
    engine::Routine Approach(engine::Vec3 target);
    // The pour for the first queued drink: the rest of its refill, scaled; none once it is full.
    engine::Routine Pour(int index);
    engine::Routine Fade(engine::CanvasGroup* group, float target);

    std::vector<int> targetList;
    float animationTime = 0;
    engine::Vec3 startPosition;

private:
    engine::RoutineHandle moving;
    engine::Subscription refills;
};
