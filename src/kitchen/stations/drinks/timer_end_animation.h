#pragma once
// Starts a drink's end animation one clip length before its refill ends: when the drink's refill timer starts, it
// waits the refill time less the clip's length and sets a bool of its animator (never set back).

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class Drink;

namespace engine {
class Animator;
struct AnimationClip;
}  // namespace engine

class TimerEndAnimation : public engine::Component {
public:
    // Scene.
    engine::Ref<Drink> drink;
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<const engine::AnimationClip> clip;
    std::string boolEvent;

protected:
    // Listens to the drink's refill timer while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EndAnimation();

    engine::Subscription refillStarted;
};
