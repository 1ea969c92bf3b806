#pragma once
// Animator component: runs an AnimatorController's state machine on its node (layer 0 only) and calls the
// current clip's events on the node. A disabled animator (SetEnabled(false)) or one on an inactive node stands
// still; enabling it again starts over in the default state with the parameters' defaults, unless
// keepStateOnDisable.
//
// Frame rule, which game code waits on. Each frame, in the Animation stage (after Update and routines, before
// LateUpdate), every active animator advances once:
//   1. At most one transition is taken: any-state transitions first, then those of the current state, each in
//      the order authored. Exit times compare with the normalized time reached by the previous advance. The
//      triggers of the transition taken are consumed; other triggers stay set until used or reset.
//   2. The current state's time grows by the frame's step: scaled delta (unscaled in UnscaledTime mode) × speed
//      × the state's speed.
// So a state entered before the advance of frame F (by Play, by enabling, or by the transition of step 1) counts
// F's step: after frame F+k it has played (k+1) steps. An event at time t fires in the advance of the first frame
// at whose end the state's time has reached t (within 1 µs): t = 0 in the entry frame itself; at 60 frames per
// second an event at 0.5 s and the end event of a 0.5 s clip fire in frame F+29, one frame before a
// Wait::Seconds(0.5) begun in frame F ends. A looping clip fires its events again on every loop (its end event
// and its time-0 event in the same frame, in that order); a non-looping one holds its last frame at normalized
// time 1. At time scale 0 a Normal animator still fires the time-0 events of a state it enters, and no others.
// A state played after the stage (in LateUpdate) counts from the next frame; a state left by a transition before
// it advanced fires nothing. Play takes effect at once for the state queries (GetCurrentClipLength right after
// Play reads the new clip); its events wait for the advance.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation_stage.h"
#include "platform/engine/animator_controller.h"
#include "platform/engine/clip_playback.h"
#include "platform/engine/component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;          // empty without a controller
    float length = 0;          // the clip's length in seconds (speeds not applied)
    float normalizedTime = 0;  // time over length; past 1 after loops
    bool loop = false;
    // The state's name, with or without the "Base Layer." prefix.
    bool IsName(std::string_view stateName) const;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller(std::move(controller)) {}

    // Starts over in the default state with the parameters' defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    // Parameters; an unknown name or a parameter of another type logs a warning and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters the state at once at normalizedTime (restarting it when current). Another layer or an unknown state
    // logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    bool HasState(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // The current state's clip length in seconds; 0 without a clip.
    float GetCurrentClipLength(int layer = 0) const;
    const AnimationClip* CurrentClip() const { return playback.Clip(); }
    // Back to the default state and the parameters' defaults.
    void Rebind();

    float speed = 1;  // multiplies every state's speed; below 0 counts as 0
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;
    bool keepStateOnDisable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    void Tick();
    void TakeTransition(const std::vector<AnimatorController::ResolvedTransition>& candidates);
    bool ConditionsHold(const AnimatorTransition& t, const std::vector<int>& parameterIndices) const;
    void Enter(int state, double time);
    // Back on the stage's list of those that tick, if it had left it.
    void WakeUp();
    Value* Find(std::string_view name, AnimatorParameterType type, const char* verb);
    const Value* Find(std::string_view name, AnimatorParameterType type) const;
    bool CheckLayer(int layer, const char* what) const;

    std::shared_ptr<const AnimatorController> controller;
    std::vector<Value> values;  // one per controller parameter
    int state = -1;
    ClipPlayback playback;
    int stageToken = 0;
    bool asleep = false;  // it asked the stage to skip it
};

}  // namespace engine
