// A station timer's start and finish as one bool of another animator.
#include "kitchen/stations/timers/timer_bool_animation.h"

#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animator.h"

void TimerBoolAnimation::OnEnable() {
    if (!timer) return;
    subscriptions += timer->OnTimerStart.Add([this] { Set(true); });
    subscriptions += timer->OnTimerFinish.Add([this] { Set(false); });
}

void TimerBoolAnimation::OnDisable() {
    subscriptions.Reset();
}

void TimerBoolAnimation::Set(bool value) {
    if (animator) animator->SetBool(triggerEvent, value);
}
