#pragma once
// The kitchen's idle hint: when the player has not tapped a station for a while, a hand points at the next
// useful tap for the first order that can be advanced (the plate to serve, the cooker to empty, the station that
// gives the missing ingredient). Any tap on a station hides it and restarts the idle time. It never shows while
// the kitchen tutorial is on screen or the game stands still.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class Customer;
class GameManager;
class TutorialHand;

namespace engine {
class RectTransform;
}

class SoftTutorial : public engine::Component {
public:
    // Idle seconds of game time before the hint shows.
    float waitTime = 6;
    TutorialHand* hand = nullptr;

    GameManager* gameManager() const;
    bool FirstCustomer() const { return firstCustomer; }

    // A station was tapped: the idle time starts again.
    void KitchenElementClicked();
    // The first seated customer starts the idle time.
    void CustomerInit(Customer* customer);
    // Points the hand at the hint's target, or hides it when there is none.
    void EnableSoftTutorial();

    // The target EnableSoftTutorial would choose, and whether its cooker is still cooking it.
    struct Hint {
        engine::RectTransform* target = nullptr;
        bool waitsForCooker = false;
    };
    Hint FindHint() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HideHand();

    bool firstCustomer = false;
    float lastTimeClick = 0;
    engine::SubscriptionSet subscriptions;
};
