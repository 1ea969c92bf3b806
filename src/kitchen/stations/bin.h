#pragma once
// The kitchen's bin: plays its sound and its animation for every thrown-away plate and burnt product. Lessons
// highlight it through its static Instance.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace engine {
class AnimationPlayer;
}

class Bin : public engine::Component {
public:
    static engine::InstanceSlot<Bin> Instance;

    engine::AnimationPlayer* Animation() const { return animation.Get(); }

protected:
    // Takes the animation on its node and becomes the instance.
    void Awake() override;
    // Listens to both throw-away events while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Throw();

    engine::Ref<engine::AnimationPlayer> animation;
    engine::SubscriptionSet subscriptions;
};
