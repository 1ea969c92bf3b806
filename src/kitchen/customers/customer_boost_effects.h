#pragma once
// The short-lived effects of the cake and freeze boosts and the coins pop-up over a seat. The cake flies to its
// customer's patience bar and refills it; the freeze effect's clip calls FinishAnimation at its end, which
// freezes every ready customer; the pop-up's clip calls ActivateParticles and DisableAnimation.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Customer;

namespace engine {
class Image;
class Node;
}  // namespace engine

class CustomerCake : public engine::Component {
public:
    engine::Node* heartsParticles = nullptr;
    engine::Node* clickParticles = nullptr;
    engine::Image* cakeImage = nullptr;
    float speed = 1500;
    engine::Vec2 offset;
    float fadeTime = 0.1f;

    // Flies the cake to the customer's patience bar.
    void InitCustomerCake(Customer* customer);

private:
    engine::Routine MoveCake(Customer* customer);
};

class CustomerFreeze : public engine::Component {
public:
    engine::Node* clickParticles = nullptr;

    // Leaves the burst at the button.
    void InitAnimation();
    // The effect's clip ended: every ready customer is refilled and frozen, and the effect goes away.
    void FinishAnimation();

protected:
    // Answers the clip's event.
    void Awake() override;
};

class CustomerTips : public engine::Component {
public:
    engine::Node* x2Particles = nullptr;
    engine::Node* root = nullptr;

    // Clip event: the double-coins effect while the coin multiplier is in use.
    void ActivateParticles();
    // Clip event at the end: a coin icon to the top bar on coins-goal levels, and the pop-up hides.
    void DisableAnimation();

protected:
    // Answers the clip's events.
    void Awake() override;
    // Shows the pop-up without the double-coins effect.
    void OnEnable() override;
};
