// The curve flight.
#include "core/widgets/custom_animation.h"

#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/rect_transform.h"

namespace {
// Progress this close to the end counts as the end, as the engine's timed waits do: a 0.5 s flight ends on the
// frame a half-second wait begun with it ends, whatever the rounding of the frame times.
constexpr double kProgressEpsilon = 1e-6;
}  // namespace

engine::Vec3 CustomAnimation::End::Read() {
    if (engine::Node* n = node.Get()) lastSeen = n->Position();
    return lastSeen;
}

void CustomAnimation::Play(engine::Vec3 origin, engine::Vec3 target) {
    StartRoutine(PlayAnimation(origin, target));
}

engine::Routine CustomAnimation::PlayAnimation(engine::Vec3 origin, engine::Vec3 target) {
    return Fly(End{nullptr, origin}, End{nullptr, target}, true);
}

engine::Routine CustomAnimation::PlayAnimation(engine::Node* origin, engine::Node* target) {
    End from{origin, origin ? origin->Position() : engine::Vec3{}};
    End to{target, target ? target->Position() : engine::Vec3{}};
    if (!origin || !target)
        Log::Warning("CustomAnimation '" + NodeName() + "': a flight between objects is missing one");
    return Fly(from, to, false);
}

engine::Node* CustomAnimation::Flown() {
    if (!myTransform) myTransform = GetComponent<engine::RectTransform>();
    return myTransform ? myTransform->GetNode() : GetNode();
}

void CustomAnimation::Place(engine::Node* flown, float progress, engine::Vec3 origin, engine::Vec3 target) const {
    float c = engine::Clamp01(origToTargetCurve.Evaluate(progress));
    float h = engine::Clamp01(horizontalDeviationCurve.Evaluate(progress));
    float v = engine::Clamp01(verticalDeviationCurve.Evaluate(progress));
    engine::Vec3 position = origin + (target - origin) * c;
    position.x += maxHorizontalDeviation * h;
    position.y += maxVerticalDeviation * v;
    flown->SetPosition(position);
    float s = scaleCurve.Evaluate(progress);
    flown->SetLocalScale({s, s, 0});
}

engine::Routine CustomAnimation::Fly(End origin, End target, bool startAtOrigin) {
    // The routine may run on another component: it stops by itself once this one or the flown object is gone.
    engine::Ref<CustomAnimation> self(this);
    engine::Ref<engine::Node> flown(Flown());
    if (!flown) co_return;
    double progress = 0;
    if (startAtOrigin) flown->SetPosition(origin.Read());
    do {
        Place(flown.Get(), static_cast<float>(progress), origin.Read(), target.Read());
        // A flight without a duration ends on its first frame.
        progress = animDuration > 0 ? progress + engine::Time::DeltaTime() * speed / animDuration : 1.0;
        co_await engine::Wait::NextFrame();
        if (!self || !flown) co_return;
        OnPositionChanged.Raise(flown->Position());
    } while (progress < 1 - kProgressEpsilon);
    // The end is the target itself, shifted by the deviations as every frame takes them (clamped and scaled), so
    // the last step never jumps.
    engine::Vec3 end = target.Read();
    end.x += maxHorizontalDeviation * engine::Clamp01(horizontalDeviationCurve.Evaluate(1));
    end.y += maxVerticalDeviation * engine::Clamp01(verticalDeviationCurve.Evaluate(1));
    flown->SetPosition(end);
    float s = scaleCurve.Evaluate(1);
    flown->SetLocalScale({s, s, 0});
    speed = 1;
}
