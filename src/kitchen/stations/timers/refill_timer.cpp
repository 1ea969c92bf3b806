// The refill countdown.
#include "kitchen/stations/timers/refill_timer.h"

engine::Routine RefillTimer::TimeCount() {
    lerp = 0;
    OnTimerStart.Raise();
    if (InstantCookInUse()) {
        co_await engine::Wait::NextFrame();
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
    OutAnimation();
    co_await engine::Wait::NextFrame();
    OnTimerFinish.Raise();
    if (InstantCookInUse()) {
        Hide();
        co_return;
    }
    // The out clip is current by now; the timer stays until it has played.
    co_await engine::Wait::Seconds(CurrentClipLength());
    Hide();
}
