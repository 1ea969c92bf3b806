#pragma once
// Drives one bool of an extra animator from a station timer: true when the timer starts, false when it finishes.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace engine {
class Animator;
}

class Timer;

class TimerBoolAnimation : public engine::Component {
public:
    engine::Ref<Timer> timer;
    engine::Ref<engine::Animator> animator;
    std::string triggerEvent;  // a bool parameter of the animator

protected:
    // Listens to the timer while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value);

    engine::SubscriptionSet subscriptions;
};
