#pragma once
// A customer's patience bar: a slider from 1 (full) to 0 (empty) counted on the scaled game clock. It can be
// paused (frozen), lengthened, shortened and refilled; the customer reads the remaining fraction to choose its
// mood and leaves when it reaches 0. A second chance refills every shown bar.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/gradient.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace engine {
class Image;
class Node;
class Slider;
}  // namespace engine

class CustomerTimer : public engine::Component {
public:
    // Set by the template: the hearts shown while frozen by the freeze boost, the bar's picture, its colour by
    // remaining fraction and its colour while paused or refilling.
    engine::Ref<engine::Node> heartParticles;
    engine::Ref<engine::Image> timerImage;
    engine::Gradient timerGradient;
    engine::Color freezeColor;

    // Starts counting a full bar of `time` seconds (a running count is not stopped first).
    void InitTimer(float time);
    void PauseTimer();
    // The next frame recolours the bar.
    void ResumeTimer();
    // Stops counting; the bar keeps its value.
    void StopTimer();
    // Lengthens the patience by `increase` seconds, never beyond full.
    void AddTime(float increase);
    // Shortens the patience by `remove` seconds and shows the result at once.
    void RemoveTime(float remove);
    // Refills the bar, then counts again, paused or not as asked; while a refill runs it only logs.
    void ResetTimer(bool pauseTimer);
    // The remaining fraction the bar shows.
    float GetTimerPercent() const;
    void EnableHeartParticles();

    bool TimerPaused() const { return timerPaused; }
    bool IsCounting() const { return timeCount.IsRunning(); }
    bool IsRefilling() const { return resetTime.IsRunning(); }

    // Remaining fraction below which the bar shows empty.
    static constexpr float kEmptyBar = 0.01f;
    // A refill stops once the bar is above this.
    static constexpr float kRefillFull = 0.99f;
    // Share of the gap to full that a refill closes per second.
    static constexpr float kRefillRate = 3;
    // Clock readings this close to the end count as the end, as the engine's timed waits do.
    static constexpr double kClockEpsilon = 1e-6;

protected:
    // Takes the slider and hides the bar until a customer starts it.
    void Awake() override;
    // Listens to the second chance while shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine TimeCount();
    engine::Routine Reset();
    void OnUseSecondChance();
    void SetBar(float value);
    void SetColor(engine::Color color);

    engine::Ref<engine::Slider> slider;
    float time = 0;
    bool timerPaused = false;
    // Game-clock moment from which elapsed patience is counted; kept in double so waits of minutes stay exact.
    double initTime = 0;
    engine::RoutineHandle timeCount;
    engine::RoutineHandle resetTime;
    engine::Subscription secondChance;
};
