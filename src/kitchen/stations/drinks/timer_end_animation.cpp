// A drink's end animation, timed from its refill.
#include "kitchen/stations/drinks/timer_end_animation.h"

#include "data/content/tool_so.h"
#include "kitchen/stations/drinks/drink.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/timers/timer.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animator.h"

// Sets an animator bool late in a drink's refill. OnEnable hooks the start of the refill timer, if
// there is one, and each start runs EndAnimation; OnDisable drops the hook.
void TimerEndAnimation::OnEnable() {
    if (!drink || !drink->RefillTimer()) return;
    refillStarted = drink->RefillTimer()->OnTimerStart.Add([this] { StartRoutine(EndAnimation()); });
}

void TimerEndAnimation::OnDisable() {
    refillStarted.Reset();
}

engine::Routine TimerEndAnimation::EndAnimation() {
    const PlateDataSO* dish = drink ? drink->PlateData() : nullptr;
    float refill = dish && dish->plateTool ? static_cast<float>(dish->plateTool->GetUpgradeableTime()) : 0.0f;
    float lead = clip ? clip->length : 0.0f;
    // A 5 second refill with a 1.5 second clip waits 3.5 seconds. Both lengths are read anew at
    // each start.
    co_await engine::Wait::Seconds(refill - lead);
    if (animator) animator->SetBool(boolEvent, true);
}
