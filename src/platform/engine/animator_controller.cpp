/*
 * Builds state machine descriptions, by chained calls or from JSON, and resolves their names to
 * indices for the animators that run them. Transitions are stored by state name; ResolveCandidates
 * turns them into one list per state, kept until a parameter, state or transition is added. Those
 * additions also notify the animation stage, so that animators resting in a state with no way out
 * look again. FromJson uses the same calls and reads parameters, then states, then transitions,
 * because a transition is checked against the other two. A malformed parameter or state rejects
 * the whole controller, a malformed transition only itself.
 */
#include "platform/engine/animator_controller.h"

#include <nlohmann/json.hpp>

#include "platform/device/log.h"
#include "platform/engine/animation_stage.h"

namespace engine {

// All conditions of a transition must hold together; alternatives need separate transitions. The
// threshold matters only for int and float parameters. A condition appended after the indices were
// resolved is still found, by name, when the animator tests it.
AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// Counted in clip lengths, not seconds: 0.75 on a 2 s clip means 1.5 s. Normalized time keeps
// growing over the loops of a looping clip, so an exit time once reached stays reached until a
// state is entered anew.
AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    // The first definition wins, its default included. Unique names let FindParameter stop at the
    // first match.
    if (FindParameter(parameter.name) >= 0) {
        Log::Warning("Animator controller '" + name + "': parameter '" + parameter.name + "' is already defined");
        return *this;
    }
    parameters.push_back(std::move(parameter));
    resolvedStale = true;
    AnimationStage::ContentChanged();  // resting animators may now have a way out
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool value) {
    // After the type come the float, int and bool defaults, in that order; only the one that fits
    // the type carries a value.
    return AddParameter({std::move(parameter), AnimatorParameterType::Bool, 0, 0, value});
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    return AddParameter({std::move(parameter), AnimatorParameterType::Trigger, 0, 0, false});
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int value) {
    return AddParameter({std::move(parameter), AnimatorParameterType::Int, 0, value, false});
}

AnimatorController& AnimatorController::AddFloat(std::string parameter, float value) {
    return AddParameter({std::move(parameter), AnimatorParameterType::Float, value, 0, false});
}

AnimatorController& AnimatorController::AddState(std::string state, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    // The any-state name must stay free, or a transition's source could mean either that state or
    // all of them.
    if (FindState(state) >= 0 || state == kAnyState) {
        Log::Warning("Animator controller '" + name + "': state '" + state + "' is already defined or reserved");
        return *this;
    }
    states.push_back({std::move(state), std::move(clip), speed});
    resolvedStale = true;
    AnimationStage::ContentChanged();  // resting animators may now have a way out
    return *this;
}

// Animators already running keep their state and use the new default from their next Rebind. The
// candidate lists do not depend on it, so they are not marked stale.
AnimatorController& AnimatorController::SetDefaultState(std::string_view state) {
    int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator controller '" + name + "': default state '" + std::string(state) + "' does not exist");
        return *this;
    }
    defaultState = index;
    return *this;
}

// The names are not checked here, so a transition may be added before its states. One whose states
// are still unknown when the lists are built is left out of them.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    transitions.push_back({});
    resolvedStale = true;
    AnimationStage::ContentChanged();  // resting animators may now have a way out
    transitions.back().from = std::move(from);
    transitions.back().to = std::move(to);
    return transitions.back();
}

// Rebuilds the lists for all states at once when stale. Example: with states Idle, Run and Hit,
// any-state to Hit without canTransitionToSelf, and Idle to Run, Idle gets [Hit, Run], Run gets
// [Hit] and Hit gets an empty list.
const std::vector<AnimatorController::ResolvedTransition>& AnimatorController::ResolveCandidates(int state) const {
    if (resolvedStale || candidates.size() != states.size()) {
        candidates.assign(states.size(), {});
        // Two passes put any-state transitions ahead of the state's own, each group in the order
        // added. The animator takes the first that holds, so this order is the priority.
        for (bool anyState : {true, false}) {
            for (const auto& t : transitions) {
                if ((t.from == kAnyState) != anyState) continue;
                int to = FindState(t.to);
                if (to < 0) continue;
                // Points into the transitions, so it is good only until that list changes, which
                // is why AddTransition marks the lists stale. An unknown parameter is kept as -1,
                // and the animator then refuses the transition.
                ResolvedTransition r{&t, to, {}};
                for (const auto& c : t.conditions) r.parameters.push_back(FindParameter(c.parameter));
                if (anyState) {
                    for (size_t from = 0; from < states.size(); ++from) {
                        // canTransitionToSelf counts only for any-state transitions; one written
                        // from a state to itself is kept regardless.
                        if (static_cast<int>(from) != to || t.canTransitionToSelf) candidates[from].push_back(r);
                    }
                } else if (int from = FindState(t.from); from >= 0) {
                    candidates[from].push_back(std::move(r));
                }
            }
        }
        resolvedStale = false;
    }
    static const std::vector<ResolvedTransition> none;
    // An index out of range gets the shared empty list, so the returned reference always has
    // something to refer to.
    return state >= 0 && state < static_cast<int>(candidates.size()) ? candidates[state] : none;
}

// Gives -1 for the any-state name too, since AddState refuses to create a state called that.
int AnimatorController::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) return static_cast<int>(i);
    }
    return -1;
}

// ---------------------------------------------------------------- JSON

namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give an empty string, so callers test for
// empty only.
std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The match is exact, including case. On failure the caller's mode is left as it was.
bool ParseMode(const std::string& text, AnimatorConditionMode& mode) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    for (auto& [name, value] : kModes) {
        if (text == name) {
            mode = value;
            return true;
        }
    }
    return false;
}

// Float excludes Equals and NotEqual, which the animator does not evaluate for floats, so such a
// condition would never hold. A trigger can only be tested for being set.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Trigger:
            return mode == AnimatorConditionMode::If;
        case AnimatorParameterType::Int:
            return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
        case AnimatorParameterType::Float:
            return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    }
    return false;
}

bool ReadParameter(AnimatorController& c, const json& p, const std::string& where) {
    std::string name = p.is_object() ? Text(p, "name") : std::string();
    std::string type = p.is_object() ? Text(p, "type") : std::string();
    if (name.empty()) {
        Log::Error(where + ": a parameter has no name");
        return false;
    }
    auto value = p.find("default");
    bool hasValue = value != p.end();
    // A default of the wrong kind, null included, falls through to the error: 1.0 is refused for
    // an int, while a float also takes 1. A trigger's default is ignored, as triggers start unset.
    if (type == "bool" && (!hasValue || value->is_boolean())) {
        c.AddBool(name, hasValue && value->get<bool>());
    } else if (type == "trigger") {
        c.AddTrigger(name);
    } else if (type == "int" && (!hasValue || value->is_number_integer())) {
        c.AddInt(name, hasValue ? value->get<int>() : 0);
    } else if (type == "float" && (!hasValue || value->is_number())) {
        c.AddFloat(name, hasValue ? value->get<float>() : 0.0f);
    } else {
        Log::Error(where + ": parameter '" + name + "' has an unknown type or a default of the wrong kind");
        return false;
    }
    // A repeated name still counts as read: AddParameter warns and keeps the first definition.
    return true;
}

bool ReadState(AnimatorController& c, const json& s, const AnimatorController::ClipFinder& findClip,
               const std::string& where) {
    std::string name = s.is_object() ? Text(s, "name") : std::string();
    if (name.empty()) {
        Log::Error(where + ": a state has no name");
        return false;
    }
    std::shared_ptr<const AnimationClip> clip;
    // A string is looked up through the finder, any other value is parsed as a clip written in
    // place, and a missing or null one makes a state without a clip. Without a finder, every named
    // clip is unknown.
    if (auto it = s.find("clip"); it != s.end() && !it->is_null()) {
        if (it->is_string()) {
            clip = findClip ? findClip(it->get<std::string>()) : nullptr;
            if (!clip) {
                Log::Error(where + ": state '" + name + "' names the unknown clip '" + it->get<std::string>() + "'");
                return false;
            }
        } else {
            clip = AnimationClip::FromJson(*it, where);
            if (!clip) return false;
        }
    }
    float speed = 1;
    if (auto it = s.find("speed"); it != s.end()) {
        if (!it->is_number()) {
            Log::Error(where + ": state '" + name + "' has a speed that is not a number");
            return false;
        }
        speed = it->get<float>();
    }
    c.AddState(name, std::move(clip), speed);
    return true;
}

// Fills a local transition and adds it only at the end, so one that is refused leaves the
// controller untouched and loading goes on.
void ReadTransition(AnimatorController& c, const json& t, const std::string& where) {
    std::string from = t.is_object() ? Text(t, "from") : std::string();
    std::string to = t.is_object() ? Text(t, "to") : std::string();
    std::string label = "transition '" + from + "' -> '" + to + "'";
    // The any-state name is accepted as a source only; as a target, FindState does not find it.
    if ((from != AnimatorController::kAnyState && c.FindState(from) < 0) || c.FindState(to) < 0) {
        Log::Error(where + ": " + label + " names a state that does not exist; skipped");
        return;
    }
    AnimatorTransition transition;
    transition.from = from;
    transition.to = to;
    if (auto it = t.find("conditions"); it != t.end()) {
        if (!it->is_array()) {
            Log::Error(where + ": " + label + " has conditions that are not a list; skipped");
            return;
        }
        for (const auto& k : *it) {
            std::string parameter = k.is_object() ? Text(k, "parameter") : std::string();
            AnimatorConditionMode mode = AnimatorConditionMode::If;
            int index = c.FindParameter(parameter);
            // An absent mode means If. A mode that is present but not a string becomes empty,
            // which ParseMode refuses.
            std::string modeText = k.is_object() && k.contains("mode") ? Text(k, "mode") : "If";
            if (index < 0 || !ParseMode(modeText, mode) || !ModeFits(mode, c.Parameters()[index].type)) {
                Log::Error(where + ": " + label + " has a condition on '" + parameter +
                           "' that names no parameter or does not fit its type; skipped");
                return;
            }
            float threshold = 0;
            // A missing or non-numeric threshold counts as 0, so Greater without one means above
            // zero.
            if (auto th = k.find("threshold"); th != k.end() && th->is_number()) threshold = th->get<float>();
            transition.conditions.push_back({parameter, mode, threshold});
        }
    }
    if (auto it = t.find("exitTime"); it != t.end() && !it->is_null()) {
        if (!it->is_number()) {
            Log::Error(where + ": " + label + " has an exit time that is not a number; skipped");
            return;
        }
        transition.hasExitTime = true;
        transition.exitTime = it->get<float>();
    }
    if (auto it = t.find("canTransitionToSelf"); it != t.end() && it->is_boolean())
        transition.canTransitionToSelf = it->get<bool>();
    // The animator would never take such a transition, so it is reported here instead of being
    // stored.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        Log::Error(where + ": " + label + " has neither conditions nor an exit time; skipped");
        return;
    }
    // The assignment replaces the whole entry, names included, which is why from and to were set
    // on the local one.
    c.AddTransition(from, to) = std::move(transition);
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& json, const ClipFinder& findClip,
                                                                       std::string_view source) {
    if (!json.is_object() || Text(json, "name").empty()) {
        Log::Error("Animator controller in " + std::string(source) + " skipped: not an object with a name");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>(Text(json, "name"));
    std::string where = "Animator controller '" + controller->Name() + "' in " + std::string(source);
    // A missing list is accepted silently and one of the wrong kind is logged; both give null. The
    // parameter named json hides the alias here, hence the full type name.
    auto list = [&](const char* key) -> const nlohmann::json* {
        auto it = json.find(key);
        if (it == json.end()) return nullptr;
        if (!it->is_array()) Log::Error(where + ": '" + key + "' is not a list");
        return it->is_array() ? &*it : nullptr;
    };
    if (auto* parameters = list("parameters")) {
        for (const auto& p : *parameters) {
            if (!ReadParameter(*controller, p, where)) return nullptr;
        }
    }
    const auto* states = list("states");
    if (!states || states->empty()) {
        Log::Error(where + ": no states; skipped");
        return nullptr;
    }
    for (const auto& s : *states) {
        if (!ReadState(*controller, s, findClip, where)) return nullptr;
    }
    // Checked before the call because SetDefaultState would only warn and carry on, while a wrong
    // name here rejects the controller. Without the key, the default the controller was created
    // with stays.
    if (std::string initial = Text(json, "defaultState"); !initial.empty()) {
        if (controller->FindState(initial) < 0) {
            Log::Error(where + ": default state '" + initial + "' does not exist; skipped");
            return nullptr;
        }
        controller->SetDefaultState(initial);
    }
    if (auto* transitions = list("transitions")) {
        for (const auto& t : *transitions) ReadTransition(*controller, t, where);
    }
    return controller;
}

}  // namespace engine
