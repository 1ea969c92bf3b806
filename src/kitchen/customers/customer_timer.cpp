// A customer's patience bar.
#include "kitchen/customers/customer_timer.h"

#include <algorithm>
#include <string>

#include "kitchen/level/level_interface.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

// The bar starts hidden; enabling the node later runs OnEnable, which subscribes to the second
// chance. Without a slider GetTimerPercent reads 0 for good, although TimeCount still measures the
// patience.
void CustomerTimer::Awake() {
    slider = GetComponent<engine::Slider>();
    if (!slider) Log::Error("Customer Timer '" + NodeName() + "' has no slider; it shows nothing and never refills");
    GetNode()->SetActive(false);
}

void CustomerTimer::OnEnable() {
    secondChance = LevelWindowEvents::OnUseSecondChance.Add([this] { OnUseSecondChance(); });
}

void CustomerTimer::OnDisable() {
    // The subscribed lambda holds a raw this, so the subscription ends with the enabled state.
    secondChance.Reset();
    StopAllRoutines();
}

void CustomerTimer::InitTimer(float patience) {
    // Written as a negated test so that NaN is caught as well as zero and negative values. With a
    // patience of 0 TimeCount ends on its first check, before it divides by it.
    if (!(patience > 0)) {
        Log::Warning("Customer Timer started with the patience " + std::to_string(patience) +
                     "; it is used up at once");
        patience = 0;
    }
    time = patience;
    SetBar(1);
    timerPaused = false;
    SetColor(timerGradient.Evaluate(1));
    if (heartParticles) heartParticles->SetActive(false);
    timeCount = StartRoutine(TimeCount());
}

void CustomerTimer::PauseTimer() {
    timerPaused = true;
    SetColor(freezeColor);
}

void CustomerTimer::ResumeTimer() {
    // TimeCount kept moving initTime along during the pause, so the count goes on from the
    // fraction where it froze.
    timerPaused = false;
}

void CustomerTimer::StopTimer() {
    StopRoutine(timeCount);
    timeCount = {};
}

// A later initTime means less elapsed patience. With 30 s of patience and 10 s elapsed, adding 4
// leaves 6 elapsed (0.8 remaining), while adding 12 would pass full and so sets initTime to now.
void CustomerTimer::AddTime(float increase) {
    double now = engine::Time::NowDouble();
    if (now < initTime + increase) {
        initTime = now;
    } else {
        initTime += increase;
    }
}

// Moves the start back: at 5 s elapsed of 20, removing 5 gives 10 elapsed and a bar of 0.5.
// Reaching the end is left to TimeCount, which tests it even while paused.
void CustomerTimer::RemoveTime(float remove) {
    initTime -= remove;
    float value = time > 0 ? static_cast<float>(1 - (engine::Time::NowDouble() - initTime) / time) : 0.0f;
    SetBar(value);
    SetColor(timerGradient.Evaluate(GetTimerPercent()));
}

void CustomerTimer::ResetTimer(bool pauseTimer) {
    Log::Info("Customer Timer resetTime: " + resetTime.ToString());
    if (resetTime.IsRunning()) return;
    timerPaused = pauseTimer;
    // The old count must end first, or it would keep writing its own bar value and colour over the
    // refill.
    StopTimer();
    resetTime = StartRoutine(Reset());
}

float CustomerTimer::GetTimerPercent() const {
    return slider ? slider->Value() : 0.0f;
}

void CustomerTimer::EnableHeartParticles() {
    if (heartParticles) heartParticles->SetActive(true);
}

void CustomerTimer::OnUseSecondChance() {
    Log::Info("Customer Timer OnUseSecondChance");
    // A refill under way would make ResetTimer return early and keep its pause setting, so it is
    // dropped and a new, unpaused one begins from the current bar.
    StopRoutine(resetTime);
    resetTime = {};
    ResetTimer(false);
}

engine::Routine CustomerTimer::TimeCount() {
    initTime = engine::Time::NowDouble();
    while (true) {
        double now = engine::Time::NowDouble();
        if (now + kClockEpsilon >= initTime + time) {
            SetBar(0);
            co_return;
        }
        if (timerPaused) {
            // Elapsed patience stands still while frozen.
            initTime += engine::Time::DeltaTime();
            SetColor(freezeColor);
        } else {
            float remaining = static_cast<float>(1 - (now - initTime) / time);
            // Only the picture snaps to empty: with 30 s of patience the bar shows 0 for about the
            // last 0.3 s, but the count ends at the full time.
            SetBar(remaining >= kEmptyBar ? remaining : 0.0f);
            SetColor(timerGradient.Evaluate(remaining));
        }
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine CustomerTimer::Reset() {
    Log::Info("Customer Timer Reset");
    // Without a slider the percentage would stay 0 and the loop would never end, so the refill is
    // skipped.
    while (slider && GetTimerPercent() <= kRefillFull) {
        float bar = GetTimerPercent();
        // Each frame closes part of the remaining gap: at 1/60 s that is 5%, so 0 becomes 0.05,
        // then 0.0975. The clamp keeps a frame longer than 1/3 s from overshooting full.
        SetBar(bar + (1 - bar) * std::clamp(engine::Time::DeltaTime() * kRefillRate, 0.0f, 1.0f));
        SetColor(freezeColor);
        co_await engine::Wait::NextFrame();
    }
    Log::Info("Customer Timer Reset Finish");
    SetBar(1);
    initTime = engine::Time::NowDouble();
    timeCount = StartRoutine(TimeCount());
    resetTime = {};
}

void CustomerTimer::SetBar(float value) {
    if (slider) slider->SetValue(value);
}

void CustomerTimer::SetColor(engine::Color color) {
    if (timerImage) timerImage->color = color;
}
