#pragma once
// The freeze button of a kitchen level: spends one stored FREEZE on the waiting customers, whose patience stops
// while the freeze effect plays and is refilled and frozen when it ends. Shown once the player has unlocked the
// boost's level; its count is written at the first frame and after each use.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class PowerUpPricesSO;

namespace engine {
class Text;
}

class FreezePowerUp : public engine::Component {
public:
    static engine::StaticEvent<> OnFreezePowerUp;  // a freeze was applied (the tutorial's too)
    static engine::StaticEvent<> OnFreezeTouch;    // every press, applied or not

    engine::Text* freezeQuantiy = nullptr;
    std::string customerFreeze;  // template of the freeze effect
    const PowerUpPricesSO* so = nullptr;

    // The button: one FREEZE when a waiting customer can be helped.
    void EnableFreeze();
    // The kitchen tutorial's free freeze.
    void TutorialPowerUp();

protected:
    void Start() override;

private:
    void PlayFreeze();
};
