#pragma once
// The animation systems' share of the engine's Animation stage (after routines, before LateUpdate). One ticker
// per engine advances, in this order: animators, single-clip players, skeletons, particles, tweens, audio
// sources; members of one system in the order they joined (components join when enabled on an active node).

#include <functional>

namespace engine {

class Object;

// Which clock an animation follows: game time (stands still at time scale 0) or real time.
enum class AnimationUpdateMode { Normal, UnscaledTime };

// The steps of the animation pass under way (on), as the engine gave them when it began.
struct AnimationPass {
    bool on = false;
    double scaledDelta = 0;
    double unscaledDelta = 0;
};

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

    // This frame's step for that clock, in seconds. Inline: every member asks each frame.
    static double Delta(AnimationUpdateMode mode) {
        if (!pass.on) return DeltaOutsidePass(mode);
        return mode == AnimationUpdateMode::UnscaledTime ? pass.unscaledDelta : pass.scaledDelta;
    }

    // The frame's steps, read from the engine once per pass and written only by the stage's pass.
    static inline AnimationPass pass;

private:
    static double DeltaOutsidePass(AnimationUpdateMode mode);
};

}  // namespace engine
