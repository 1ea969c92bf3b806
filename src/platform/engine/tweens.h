#pragma once
// The game's tweening library: value tweens of floats, 2D and 3D points and colours through a getter and a
// setter, node helpers, sequences, and kills by id or target. Everything advances once per frame in the engine's
// Animation stage, after the animators.
//
// Frame rule. A tween created before the Animation stage of frame F (in Update, a routine, an animation event or
// an earlier tween's callback) counts F's step: after frame F+k it has advanced (k+1) steps of its clock (scaled
// delta; unscaled with SetUpdate(true)). It shows its start value in frame F, runs a callback placed at time t in
// the first frame at whose end its time has reached t (within 1 µs), and completes (end value, OnUpdate,
// OnComplete, then OnKill) in the first frame at whose end it has reached delay + duration × loops. At 60 frames
// per second a 0.5 s tween created in frame F completes in frame F+29, one frame before a Wait::Seconds(0.5)
// begun in F ends. A tween created after the stage (LateUpdate) counts from the next frame. At time scale 0 a
// scaled tween shows its start value (and runs callbacks at time 0) and stands still.

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace engine {

class Node;

class Tweens {
public:
    // From the getter's value when the tween begins (after its delay) to end, through the setter. T is float,
    // Vec2, Vec3 or Color. Link the owner of what the setter touches (SetLink) so that a destroyed owner kills it.
    template <class T, class Get, class Set>
    static Tween To(Get&& getter, Set&& setter, T end, float duration) {
        static_assert(
            std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
            "Tweens::To animates float, Vec2, Vec3 or Color values");
        return MakeTo<T>(std::function<T()>(std::forward<Get>(getter)),
                         std::function<void(T)>(std::forward<Set>(setter)), end, duration);
    }
    // A number from `from` to `to`, handed to onValue at every advance.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Node helpers: targeted at and linked to the node.
    static Tween Scale(Node* node, Vec3 end, float duration);
    static Tween Scale(Node* node, float end, float duration);
    static Tween Move(Node* node, Vec3 worldEnd, float duration);
    static Tween LocalMove(Node* node, Vec3 end, float duration);
    // The local rotation about z, in degrees, turning through the whole difference (never the short way round).
    static Tween Rotate(Node* node, float degrees, float duration);
    // Shakes the scale out by punch and back, in `vibrato` swings that die away; swings against the punch reach
    // `elasticity` (0..1) of those with it. Linear unless eased.
    static Tween PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    static Sequence NewSequence();

    // Kills the running tweens whose id equals targetOrId, or whose target is that pointer; returns how many.
    static int Kill(const TweenId& targetOrId, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const TweenId& targetOrId);
    // Running tweens and sequences, not counting those inside sequences.
    static int ActiveCount();

private:
    template <class T>
    static Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
};

}  // namespace engine
