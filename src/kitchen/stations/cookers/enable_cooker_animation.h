#pragma once
// Plays a cooker's "Enable" animation when its timer starts and "Disable" when it finishes.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

class Timer;

namespace engine {
class Animator;
}

class EnableCookerAnimation : public engine::Component {
public:
    engine::Ref<Timer> timer;

protected:
    // Takes the animator on its node.
    void Awake() override;
    // Listens to the timer while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fire(const char* trigger);

    engine::Ref<engine::Animator> animator;
    engine::SubscriptionSet subscriptions;
};
