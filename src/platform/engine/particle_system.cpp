/*
 * Runs the play clock of a particle system. Enabling joins the animation stage, which calls Tick;
 * a stopped system puts itself to sleep on its next Tick, and Play wakes it.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/animation_stage.h"
#include "platform/engine/node.h"

namespace engine {

namespace {
// Absorbs rounding in summed steps: ten steps of 0.1 fall just short of 1 but still end a duration
// of 1.
constexpr double kEpsilon = 1e-6;
}

template <class Action>
void ParticleSystem::Apply(bool withChildren, Action action) {
    if (!withChildren || !GetNode()) {
        action(*this);
        return;
    }
    // The list covers this node's own systems as well as inactive ones below.
    for (ParticleSystem* p : GetNode()->GetComponentsInChildren<ParticleSystem>(true)) action(*p);
}

void ParticleSystem::Play(bool withChildren) {
    Apply(withChildren, [](ParticleSystem& p) {
        if (p.playing) return;
        p.playing = true;
        p.time = 0;
        p.WakeUp();
    });
}

void ParticleSystem::Stop(bool withChildren) {
    Apply(withChildren, [](ParticleSystem& p) { p.playing = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    Apply(withChildren, [](ParticleSystem& p) { p.particles = false; });
}

void ParticleSystem::OnEnable() {
    stageToken = AnimationStage::Join(
        AnimationStage::System::Particles, this, [](void* self) { static_cast<ParticleSystem*>(self)->Tick(); }, this);
    asleep = false;
    if (playOnAwake) {
        playing = true;
        time = 0;
    }
}

void ParticleSystem::OnDisable() {
    AnimationStage::Leave(stageToken);
    stageToken = 0;
    playing = false;
    particles = false;
}

void ParticleSystem::WakeUp() {
    if (!asleep) return;
    asleep = false;
    AnimationStage::Wake(stageToken);
}

void ParticleSystem::Tick() {
    if (!playing) {
        // Only Play starts it again.
        asleep = true;
        AnimationStage::Sleep(stageToken);
        return;
    }
    if (emission) particles = true;
    time += AnimationStage::Delta(useUnscaledTime ? AnimationUpdateMode::UnscaledTime : AnimationUpdateMode::Normal);
    if (time + kEpsilon < duration) return;
    if (loop && duration > 0) {
        // Keeps the overshoot: with duration 2, time 4.5 becomes 0.5. The max stops the tolerance
        // from leaving a tiny negative time. A zero duration ends instead, avoiding a division by
        // zero.
        time = std::max(0.0, time - duration * std::floor((time + kEpsilon) / duration));
    } else {
        playing = false;
    }
}

}  // namespace engine
