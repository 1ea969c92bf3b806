#pragma once
// A flight along designer curves: items that fly to a counter (keys to the restaurant window, coins to the bar)
// move from an origin to a target with sideways and upward swings and a changing size, over animDuration seconds
// of game time (they stand still while the game is paused).

#include "platform/engine/animation_curve.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class CustomAnimation : public engine::Component {
public:
    // Set on the placed component; curves run over the progress 0..1.
    engine::Ref<engine::RectTransform> myTransform;  // the own rectangle when not set
    float animDuration = 0;
    engine::AnimationCurve origToTargetCurve;         // share of the way covered
    engine::AnimationCurve horizontalDeviationCurve;  // share of maxHorizontalDeviation
    float maxHorizontalDeviation = 0;
    engine::AnimationCurve verticalDeviationCurve;  // share of maxVerticalDeviation
    float maxVerticalDeviation = 0;
    engine::AnimationCurve scaleCurve;
    float speed = 1;

    // The flown object's position after every frame of a flight.
    engine::Event<engine::Vec3> OnPositionChanged;

    static constexpr float kAmpedSpeed = 10;

    // Starts the flight between two world points on this component.
    void Play(engine::Vec3 origin, engine::Vec3 target);
    // The flight between two world points, as a routine to start or await.
    engine::Routine PlayAnimation(engine::Vec3 origin, engine::Vec3 target);
    // The flight between two objects, following them while they move; an end that is destroyed stays where it
    // was last seen.
    engine::Routine PlayAnimation(engine::Node* origin, engine::Node* target);
    // The running flight finishes ten times faster; the next one runs at normal speed again.
    void AmpItUp() { speed = kAmpedSpeed; }

private:
    struct End {
        engine::Ref<engine::Node> node;
        engine::Vec3 lastSeen;
        engine::Vec3 Read();
    };
    engine::Routine Fly(End origin, End target, bool startAtOrigin);
    engine::Node* Flown();
    // Where the curves put the object at progress p (deviations clamped to 0..1), and its size there.
    void Place(engine::Node* flown, float progress, engine::Vec3 origin, engine::Vec3 target) const;
};
