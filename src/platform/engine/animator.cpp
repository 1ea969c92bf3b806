/*
 * Runs a controller's state machine for one component, using an index into the controller's
 * states, one value slot per parameter and a clip playback. The controller is shared and only read
 * here; slots, current state and playback belong to the animator. Game code writes slots or calls
 * Play, and the stage calls Tick, which first looks for a transition, then advances the playback
 * and sends the clip's events. States are entered through Enter, which also wakes an animator the
 * stage was skipping. Rebind lays out the slots, so it has to run before parameters can be used.
 */
#include "platform/engine/animator.h"

#include <algorithm>
#include <utility>

#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace engine {

namespace {

// The parameter of a transition's k-th condition, looked up once; a condition added after the look-up by name.
int ConditionParameter(const AnimatorController& controller, const AnimatorTransition& t,
                       const std::vector<int>& indices, size_t k) {
    return k < indices.size() ? indices[k] : controller.FindParameter(t.conditions[k].parameter);
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    constexpr std::string_view kLayer = "Base Layer.";
    if (stateName.starts_with(kLayer)) stateName.remove_prefix(kLayer.size());
    // Both "Idle" and "Base Layer.Idle" match a state named "Idle". The empty test keeps an info
    // without a state from matching an empty string.
    return !name.empty() && stateName == name;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    Rebind();
}

void Animator::Rebind() {
    WakeUp();
    values.clear();
    // Without a controller or a default state this stays -1, which Tick and the state queries take
    // as nothing to run.
    state = -1;
    playback.Clear();
    if (!controller) return;
    // Slots follow the controller's parameter order, so one index from FindParameter serves both
    // lists.
    for (const auto& p : controller->Parameters()) values.push_back({p.defaultBool, p.defaultInt, p.defaultFloat});
    if (controller->DefaultState() >= 0) Enter(controller->DefaultState(), 0);
}

void Animator::OnEnable() {
    // An animator that has not entered a state yet rebinds even with keepStateOnDisable. The
    // constructor that takes a controller relies on this, since it fills no slots itself.
    if (!keepStateOnDisable || state < 0) Rebind();
    stageToken = AnimationStage::Join(
        AnimationStage::System::Animators, this, [](void* self) { static_cast<Animator*>(self)->Tick(); }, this);
    // A kept state may have been asleep when the animator was disabled; the new membership starts
    // out ticking, so the old flag must not survive.
    asleep = false;
}

void Animator::OnDisable() {
    AnimationStage::Leave(stageToken);
    stageToken = 0;
}

// ---------------------------------------------------------------- parameters

const Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type) const {
    if (!controller) return nullptr;
    int index = controller->FindParameter(name);
    // A parameter added to the controller since the last Rebind has no slot yet, so it counts as
    // missing instead of being read past the end.
    if (index < 0 || controller->Parameters()[index].type != type || index >= static_cast<int>(values.size()))
        return nullptr;
    return &values[index];
}

// Setters use this overload, which logs a miss; getters use the const one and return a default
// silently. The const_cast is sound because the animator is not const here.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* verb) {
    auto* value = const_cast<Value*>(std::as_const(*this).Find(name, type));
    if (!value) {
        std::string where = GetNode() ? GetNode()->Path() : std::string("?");
        Log::Warning(std::string("Animator on '") + where + "' cannot " + verb + " '" + std::string(name) +
                     "': " + (controller ? "no parameter of that name and type" : "it has no controller"));
    }
    return value;
}

// The setters need no WakeUp: an animator sleeps only in a state without candidate transitions,
// where no parameter can change what it does.
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Find(name, AnimatorParameterType::Bool, "set bool")) v->b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* v = Find(name, AnimatorParameterType::Bool);
    // The type is part of the look-up, so a trigger needs a second try.
    if (!v) v = Find(name, AnimatorParameterType::Trigger);
    return v && v->b;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Find(name, AnimatorParameterType::Trigger, "set trigger")) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Find(name, AnimatorParameterType::Trigger, "reset trigger")) v->b = false;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Find(name, AnimatorParameterType::Int, "set integer")) v->i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const auto* v = Find(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = Find(name, AnimatorParameterType::Float, "set float")) v->f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* v = Find(name, AnimatorParameterType::Float);
    return v ? v->f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

bool Animator::CheckLayer(int layer, const char* what) const {
    if (layer == 0) return true;
    Log::Warning(std::string("Animator on '") + (GetNode() ? GetNode()->Path() : "?") + "': " + what + " on layer " +
                 std::to_string(layer) + ", but only layer 0 exists");
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer, "Play")) return;
    int index = controller ? controller->FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning(std::string("Animator on '") + (GetNode() ? GetNode()->Path() : "?") + "': state '" +
                     std::string(stateName) + "' could not be found");
        return;
    }
    const auto& clip = controller->States()[index].clip;
    // On a 2 s clip, 0.25 starts at 0.5 s. Negative times count as 0, and a state without a clip
    // starts at 0.
    Enter(index, std::max(0.0f, normalizedTime) * (clip ? clip->length : 0.0f));
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return layer == 0 && controller && controller->FindState(stateName) >= 0;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !controller || state < 0) return info;
    info.name = controller->States()[state].name;
    info.length = playback.Length();
    info.normalizedTime = static_cast<float>(playback.NormalizedTime());
    info.loop = playback.Loop();
    return info;
}

float Animator::GetCurrentClipLength(int layer) const {
    if (layer != 0) return 0;
    return playback.Length();
}

void Animator::WakeUp() {
    if (!asleep) return;
    asleep = false;
    AnimationStage::Wake(stageToken);
}

// The index must be valid for the current controller, as nothing is checked here. Entering the
// current state again restarts its clip.
void Animator::Enter(int index, double time) {
    WakeUp();
    state = index;
    const auto& clip = controller->States()[index].clip;
    playback.Start(clip, clip && clip->loop, time);
}

// ---------------------------------------------------------------- frame

bool Animator::ConditionsHold(const AnimatorTransition& t, const std::vector<int>& parameterIndices) const {
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const auto& c = t.conditions[k];
        int index = ConditionParameter(*controller, t, parameterIndices, k);
        // An unknown parameter, or one without a slot yet, blocks the transition; the condition is
        // not simply ignored.
        if (index < 0 || index >= static_cast<int>(values.size())) return false;
        const Value& v = values[index];
        // A mode that does not suit the parameter's type leaves this false, so the transition is
        // not taken.
        bool holds = false;
        switch (controller->Parameters()[index].type) {
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                holds = c.mode == AnimatorConditionMode::IfNot ? !v.b : (c.mode == AnimatorConditionMode::If && v.b);
                break;
            case AnimatorParameterType::Int:
                // Equals and NotEqual cut the threshold to a whole number, so 2.7 compares as 2.
                // Greater and Less keep the fraction, so 3 is greater than 2.7.
                holds = (c.mode == AnimatorConditionMode::Greater && v.i > c.threshold) ||
                        (c.mode == AnimatorConditionMode::Less && v.i < c.threshold) ||
                        (c.mode == AnimatorConditionMode::Equals && v.i == static_cast<int>(c.threshold)) ||
                        (c.mode == AnimatorConditionMode::NotEqual && v.i != static_cast<int>(c.threshold));
                break;
            case AnimatorParameterType::Float:
                holds = (c.mode == AnimatorConditionMode::Greater && v.f > c.threshold) ||
                        (c.mode == AnimatorConditionMode::Less && v.f < c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransition(const std::vector<AnimatorController::ResolvedTransition>& candidates) {
    // This is the time reached by the previous advance. With an exit time of 0.75, a clip standing
    // at 0.5 waits, even if this frame's step will carry it past the mark.
    double normalized = playback.NormalizedTime();
    for (const auto& r : candidates) {
        const AnimatorTransition& t = *r.transition;
        if (t.hasExitTime && normalized + ClipPlayback::kEpsilon < t.exitTime) continue;
        if (!ConditionsHold(t, r.parameters)) continue;
        // ConditionsHold has just checked these indices, so the slots can be used directly.
        // Triggers that only other transitions name stay set.
        for (size_t k = 0; k < t.conditions.size(); ++k) {
            int index = ConditionParameter(*controller, t, r.parameters, k);
            if (controller->Parameters()[index].type == AnimatorParameterType::Trigger) values[index].b = false;
        }
        Enter(r.to, 0);
        // One transition per tick: going from A through B to C takes at least two frames.
        return;
    }
}

void Animator::Tick() {
    asleep = false;  // ticked, so awake (the stage wakes every sleeper when a controller is edited)
    if (!controller || state < 0) return;
    const auto& candidates = controller->Candidates(state);
    // A finished clip with no way out: nothing changes until someone plays another state, so the stage may skip
    // this animator until then.
    if (candidates.empty() && playback.AtRest()) {
        asleep = true;
        AnimationStage::Sleep(stageToken);
        return;
    }
    TakeTransition(candidates);
    // Reads the state's speed after TakeTransition, so a state just entered already uses its own.
    // A delta of 0.02 s at speed 2 and state speed 0.5 gives 0.02 s; a negative speed gives 0.
    double step =
        AnimationStage::Delta(updateMode) * std::max(0.0f, speed) * std::max(0.0f, controller->States()[state].speed);
    // Taken before any event handler runs, because a handler may call Play and start this playback
    // again. The clip's name is copied for the same reason.
    uint64_t generation = playback.Generation();
    auto result = playback.Advance(step);
    if (result.events.empty()) return;
    std::string clipName = playback.Clip() ? playback.Clip()->name : std::string();
    SendClipEvents(this, &playback, generation, result.events, clipName);
}

}  // namespace engine
