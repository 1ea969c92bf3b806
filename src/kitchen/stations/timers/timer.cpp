// Station timers: the base count and the steps the cook, overcook and refill counts share.
#include "kitchen/stations/timers/timer.h"

#include <string>

#include "core/game_controller.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

// Runs a station timer's life: InitTimer stores the duration and starts the virtual TimeCount,
// while StopTimer and AnimOut cut it short. The counts share lerp, the elapsed fraction, which
// FrameStep advances from the stored duration. The node's active state is the timer's visibility:
// Awake switches it off and a finished count hides it again. Disabling stops the routines, so
// events have to be raised before Hide.
Timer::Timer() {
    OnMessage("TimerStart", [this] { TimerStart(); });
    OnMessage("TimerFinish", [this] { TimerFinish(); });
    OnMessage("TimerDisable", [this] { TimerDisable(); });
}

void Timer::Awake() {
    animator = GetComponent<engine::Animator>();
    gameController = GameController::Instance.Get();
    GetNode()->SetActive(false);
}

void Timer::OnDisable() {
    StopAllRoutines();
}

void Timer::InitTimer(float duration, bool inverse) {
    // A count still running would advance lerp alongside the new one and raise a second finish.
    StopRoutine(countHandle);
    // Written as a negation so that NaN, which fails every comparison, is caught along with
    // negative durations.
    if (!(duration >= 0)) {
        Log::Warning("Timer '" + NodeName() + "' started with the duration " + std::to_string(duration) +
                     "; it ends at once");
        duration = 0;
    }
    time = duration;
    inverseTimer = inverse;
    SetFill(0);
    // A trigger left over from an earlier exit would otherwise send the restarted timer out at
    // once.
    if (animator) animator->ResetTrigger("TimerOut");
    countHandle = StartRoutine(TimeCount());
}

void Timer::StopTimer() {
    StopRoutine(countHandle);
    countHandle = {};
}

void Timer::AnimOut() {
    if (!GetNode()->ActiveInHierarchy()) return;
    // Not stored in countHandle: TimerOut calls StopTimer, which would otherwise stop this very
    // routine.
    StartRoutine(TimerOut());
}

engine::Routine Timer::TimerOut() {
    StopTimer();
    FireTimerOut();
    // The animator takes the out transition in this frame's animation stage; its clip is current after that.
    co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::Seconds(CurrentClipLength());
    OnTimerDisable.Raise();
    Hide();
}

engine::Routine Timer::TimeCount() {
    lerp = 0;
    OnTimerStart.Raise();
    SetBool("TimerIn", true);
    while (lerp < 1) {
        lerp += FrameStep();
        SetFill(engine::Clamp01(lerp));
        co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(OutAnimation());
    OnTimerFinish.Raise();
    Hide();
}

float Timer::FrameStep() const {
    // A zero duration ends the count in its first step instead of dividing by zero.
    if (time == 0) return 1;
    // With a duration of 4 seconds, a frame of 0.1 seconds adds 0.025, so about 40 such frames
    // fill the count.
    return engine::Time::DeltaTime() * (1 / time);
}

void Timer::SetFill(float amount) {
    if (timeFilled) timeFilled->SetFillAmount(amount);
}

void Timer::ShowLerp() {
    float amount = engine::Clamp01(lerp);
    // At lerp 0.25 the fill is 0.25, or 0.75 when inverted. The clamp matters because the last
    // step can carry lerp past 1.
    SetFill(inverseTimer ? 1 - amount : amount);
}

void Timer::SetBool(const char* parameter, bool value) {
    if (animator) animator->SetBool(parameter, value);
}

void Timer::FireTimerOut() {
    if (animator) animator->SetTrigger("TimerOut");
}

float Timer::OutAnimation() {
    FireTimerOut();
    SetBool("TimerIn", false);
    return CurrentClipLength();
}

float Timer::CurrentClipLength() const {
    return animator ? animator->GetCurrentClipLength(0) : 0.0f;
}

void Timer::Hide() {
    GetNode()->SetActive(false);
}

bool Timer::InstantCookInUse() const {
    return gameController && gameController->blockInstantCook;
}

bool Timer::NoBurnInUse() const {
    return gameController && gameController->blockNoBurn;
}

void Timer::RestartCount() {
    // Does not stop a running count itself; the caller calls StopTimer first.
    countHandle = StartRoutine(TimeCount());
}
