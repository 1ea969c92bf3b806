// A timer's start and finish as a cooker's enable and disable animations.
#include "kitchen/stations/cookers/enable_cooker_animation.h"

#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animator.h"

// Turns two timer events into animator triggers. OnEnable puts both handlers into one subscription
// set and OnDisable empties it, so enabling again does not stack them. Without a timer nothing is
// subscribed; without an animator Fire does nothing.
void EnableCookerAnimation::Awake() {
    animator = GetComponent<engine::Animator>();
}

void EnableCookerAnimation::OnEnable() {
    if (!timer) return;
    subscriptions += timer->OnTimerStart.Add([this] { Fire("Enable"); });
    subscriptions += timer->OnTimerFinish.Add([this] { Fire("Disable"); });
}

void EnableCookerAnimation::OnDisable() {
    subscriptions.Reset();
}

void EnableCookerAnimation::Fire(const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}
