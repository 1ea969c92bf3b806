// The cooking countdown.
#include "kitchen/stations/timers/cook_timer.h"

engine::Routine CookTimer::TimeCount() {
    lerp = 0;
    OnTimerStart.Raise();
    if (InstantCookInUse()) {
        co_await engine::Wait::EndOfFrame();
        OnTimerFinish.Raise();
        Hide();
        co_return;
    }
    SetBool("TimerIn", true);
    while (lerp < 1 && !InstantCookInUse()) {
        ShowLerp();
        lerp += FrameStep();
        co_await engine::Wait::NextFrame();
    }
    if (!NoBurnInUse() && !InstantCookInUse()) {
        co_await engine::Wait::EndOfFrame();
        OnTimerFinish.Raise();
        Hide();
        co_return;
    }
    // Nothing follows this timer when a boost is in use, so it leaves with its out animation.
    co_await engine::Wait::Seconds(OutAnimation());
    co_await engine::Wait::EndOfFrame();
    OnTimerFinish.Raise();
    Hide();
}
