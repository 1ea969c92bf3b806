#pragma once
// The cake button of a kitchen level: spends one mini cake on the most impatient waiting customer, whose patience
// the flying cake refills. Shown once the player has unlocked the cake giveaway's level; its count is written at
// the first frame and after each use. The kitchen tutorial's free cake blocks the paid one for 2 s of game time.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class Customer;
class PieceOfCakeSO;

namespace engine {
class Text;
}

class CakePowerUp : public engine::Component {
public:
    static engine::StaticEvent<> OnCakePowerUp;  // a cake was sent (the tutorial's too)
    static engine::StaticEvent<> OnCakeTouch;    // every press, sent or not
    static constexpr float kTutorialBlock = 2;   // game seconds without a paid cake after the tutorial's

    engine::Text* cakeQuantiy = nullptr;
    std::string customerCake;  // template of the flying cake
    const PieceOfCakeSO* so = nullptr;
    float blockPowerUp = 0;  // game time of the tutorial's last cake

    // The button: one cake on the most impatient waiting customer.
    void CustomerCake();
    // The kitchen tutorial's free cake.
    void TutorialPowerUp();

protected:
    void Start() override;

private:
    void SendCake(Customer* target);
};
