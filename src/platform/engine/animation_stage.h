#pragma once
// The animation systems' share of the engine's Animation stage (after routines, before LateUpdate). One ticker
// per engine advances, in this order: animators, single-clip players, skeletons, particles, tweens, audio
// sources; members of one system in the order they joined (components join when enabled on an active node).

#include <functional>

namespace engine {

class Object;

// Which clock an animation follows: game time (stands still at time scale 0) or real time.
enum class AnimationUpdateMode { Normal, UnscaledTime };

class AnimationStage {
public:
    enum class System { Animators, Players, Skeletons, Particles, Tweens, Audio };

    // Calls tick once per frame from the next stage on (or this one, when it has not reached the system yet)
    // until Leave; an entry whose member was destroyed is dropped. Returns the token for Leave.
    static int Join(System system, Object* member, std::function<void()> tick);
    // The same with a plain function of the member, called with `self`: the per-frame call of every animator and
    // skeleton, without a std::function to go through.
    static int Join(System system, Object* member, void (*tick)(void*), void* self);
    static void Leave(int token);
    // A member with nothing to do until something changes it: its tick is skipped, its place in the order kept,
    // until Wake or until ContentChanged.
    static void Sleep(int token);
    static void Wake(int token);
    // What a sleeping member's rest may depend on was edited (a controller gained states or transitions): every
    // sleeping member ticks again from its next turn on. Safe from any thread.
    static void ContentChanged();

    // This frame's step for that clock, in seconds.
    static double Delta(AnimationUpdateMode mode);
};

}  // namespace engine
