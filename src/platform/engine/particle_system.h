#pragma once
// Particle effect stand-in: knows whether it plays and emits, for how long, and whether it loops; nothing is drawn
// yet. Play, Stop and Clear reach the systems below it too unless told otherwise. It advances in the Animation
// stage by the animator's rule (animator.h): played before the stage of frame F it counts F's step, and a
// non-looping system stops by itself in the first frame at whose end it has run its duration.

#include "platform/engine/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(float duration, bool loop) : duration(duration), loop(loop) {}

    // From the start (a playing system goes on).
    void Play(bool withChildren = true);
    // Ends emission; what was emitted fades by itself (not modelled).
    void Stop(bool withChildren = true);
    // Removes what was emitted.
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emission; }
    // Emission switched off keeps the system playing without new particles.
    void SetEmission(bool on) { emission = on; }
    bool EmissionEnabled() const { return emission; }
    // Seconds played since the start of the current loop.
    float Time() const { return static_cast<float>(time); }
    // Something emitted may still be visible (cleared by Clear, or when the node is hidden).
    bool HasParticles() const { return particles; }

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;  // plays each time the node is shown
    bool useUnscaledTime = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Action>
    void Apply(bool withChildren, Action action);
    void Tick();
    // Back on the stage's list of those that tick, if it had left it while stopped.
    void WakeUp();

    bool playing = false;
    bool emission = true;
    bool particles = false;
    double time = 0;
    int stageToken = 0;
    bool asleep = false;  // stopped, and skipped by the stage until played
};

}  // namespace engine
