#pragma once
// A station timer: a radial fill with its own animator that counts one duration and announces its start, its
// finish and its early end. Cookers and drink stations own one per countdown (cook, overcook, refill) and listen
// to its events. Every count is a routine that advances once per frame on the scaled game clock.
//
// Animator parameters: "TimerIn" (bool, the timer is shown), "TimerOut" (trigger, it leaves) and "Burn" (bool,
// overcook only: the product is close to burning). The animation events "TimerStart", "TimerFinish" and
// "TimerDisable" raise the matching event.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class GameController;

class Timer : public engine::Component {
public:
    Timer();

    // The radial fill, 0..1 (set by the template).
    engine::Ref<engine::Image> timeFilled;

    engine::Event<> OnTimerStart;
    engine::Event<> OnTimerDisable;
    engine::Event<> OnTimerFinish;

    // Restarts the count over `time` seconds. The caller shows the timer's node first.
    void InitTimer(float time, bool inverseTimer);
    // Stops the count where it is; no event, the timer stays shown.
    void StopTimer();
    // Leaves with the out animation, then raises OnTimerDisable and hides; nothing on a hidden timer.
    void AnimOut();

    // Entry points of the animation events.
    void TimerStart() { OnTimerStart.Raise(); }
    void TimerFinish() { OnTimerFinish.Raise(); }
    void TimerDisable() { OnTimerDisable.Raise(); }

    // Elapsed fraction of the current count: 0 at the start, 1 or more at the end.
    float Lerp() const { return lerp; }
    bool IsCounting() const { return countHandle.IsRunning(); }

protected:
    // Takes the animator and the root controller, and hides the timer until a station starts it.
    void Awake() override;
    void OnDisable() override;

    // The count of this kind of timer; the base one fills up and leaves with the out animation.
    virtual engine::Routine TimeCount();

    // Shared steps of the counts.
    float FrameStep() const;
    void SetFill(float amount);
    // The fill of the stations' counts: the elapsed fraction, or what is left of it when inverted.
    void ShowLerp();
    void SetBool(const char* parameter, bool value);
    void FireTimerOut();
    // Fires the out animation and gives the length of the animator's current clip, the wait that covers it.
    float OutAnimation();
    float CurrentClipLength() const;
    void Hide();
    bool InstantCookInUse() const;
    bool NoBurnInUse() const;
    // Starts the count again from the beginning with the stored duration.
    void RestartCount();

    engine::Ref<engine::Animator> animator;
    engine::Ref<GameController> gameController;
    engine::RoutineHandle countHandle;
    float time = 0;
    bool inverseTimer = false;
    float lerp = 0;

private:
    engine::Routine TimerOut();
};
