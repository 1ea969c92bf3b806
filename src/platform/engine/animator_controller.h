#pragma once
// An animator's state machine as content: parameters with defaults, states that play clips, transitions with
// conditions and exit times, and the state it starts in. One controller is shared by every animator using it;
// it is built in code or read from JSON (AnimationLibrary reads whole content files).

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };
// If / IfNot test a bool, If a trigger; the others compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or AnimatorController::kAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state (past 1 after loops)
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                             float threshold = 0);
    AnimatorTransition& ExitTime(float normalized);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a still state of length 0
    float speed = 1;
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "*";

    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}
    const std::string& Name() const { return name; }

    // Building; a second parameter or state of the same name is refused with a warning.
    AnimatorController& AddBool(std::string parameter, bool value = false);
    AnimatorController& AddTrigger(std::string parameter);
    AnimatorController& AddInt(std::string parameter, int value = 0);
    AnimatorController& AddFloat(std::string parameter, float value = 0);
    // The first state added is the default one until SetDefaultState.
    AnimatorController& AddState(std::string state, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    AnimatorController& SetDefaultState(std::string_view state);
    // Transitions are tried in the order added; the reference stays valid while the controller lives.
    AnimatorTransition& AddTransition(std::string from, std::string to);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorState>& States() const { return states; }
    const std::deque<AnimatorTransition>& Transitions() const { return transitions; }
    int FindState(std::string_view state) const;  // -1 when missing
    int FindParameter(std::string_view parameter) const;
    int DefaultState() const { return states.empty() ? -1 : defaultState; }

    // For each state, the transitions it may take, in the order they are tried (any-state ones first), with their
    // names looked up once. Built on first use and again when states, parameters or transitions are added; a
    // condition added later to a transition has no entry in `parameters` and is looked up by name.
    struct ResolvedTransition {
        const AnimatorTransition* transition = nullptr;
        int to = 0;
        std::vector<int> parameters;  // one per condition; -1 for a missing parameter
    };
    const std::vector<ResolvedTransition>& Candidates(int state) const {
        if (!resolvedStale && state >= 0 && state < static_cast<int>(candidates.size())) return candidates[state];
        return ResolveCandidates(state);
    }

    // {"name", "parameters": [{"name", "type": "bool"|"trigger"|"int"|"float", "default"}],
    //  "states": [{"name", "clip": a clip's name or a clip object, "speed"}], "defaultState",
    //  "transitions": [{"from": a state or "*", "to", "conditions": [{"parameter",
    //  "mode": "If"|"IfNot"|"Greater"|"Less"|"Equals"|"NotEqual", "threshold"}], "exitTime", "canTransitionToSelf"}]}
    // findClip resolves clip names. Null with an error line when malformed; a bad transition alone is skipped.
    using ClipFinder = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json, const ClipFinder& findClip,
                                                              std::string_view source);

private:
    AnimatorController& AddParameter(AnimatorParameter parameter);
    const std::vector<ResolvedTransition>& ResolveCandidates(int state) const;

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;
    int defaultState = 0;
    mutable std::vector<std::vector<ResolvedTransition>> candidates;
    mutable bool resolvedStale = true;
};

}  // namespace engine
