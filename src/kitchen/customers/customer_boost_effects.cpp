// The cake, freeze and coins pop-up effects.
#include "kitchen/customers/customer_boost_effects.h"

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/util/vrel_utils.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_objective_element.h"
#include "kitchen/customers/customer_timer.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/level/level_interface.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

using engine::Vec3;
using engine::Wait;

// Plays three pop-up effects that act on the level as they run. The cake flies to a customer's
// patience bar, refills it on landing, then fades and destroys itself. The freeze and tips effects
// are driven by named messages: the first freezes the customers when its animation finishes, and
// the second shows its extra particles and may send out a coin objective icon before hiding.
void CustomerCake::InitCustomerCake(Customer* customer) {
    StartRoutine(MoveCake(customer));
}

engine::Routine CustomerCake::MoveCake(Customer* customer) {
    engine::Node* bar = customer && customer->CustomerTimer() ? customer->CustomerTimer()->GetNode() : nullptr;
    Vec3 target = (bar ? bar->Position() : GetNode()->Position()) + Vec3(offset.x, offset.y, 0);
    Vec3 start = GetNode()->Position();
    // Distance over speed, so 6 units at speed 3 take 2 seconds.
    float flightTime = (target - start).Length() / speed;
    if (heartsParticles) heartsParticles->SetActive(false);
    if (cakeImage) {
        if (auto* animator = cakeImage->GetComponent<engine::Animator>()) animator->speed = flightTime;
    }
    // Detached so that they stay where the tap was while the cake flies off; they then need their
    // own Destroy below.
    if (clickParticles) clickParticles->SetParent(GetNode()->Parent());
    // This corner makes the curve leave vertically and arrive horizontally.
    engine::Vec2 bend{start.x, target.y};
    float fraction = 0;
    // A cake already at its target has no flight time and skips the loop, which would divide by
    // it.
    while (fraction <= 1 && flightTime > 0) {
        GetNode()->SetPosition(VrelUtils::Bezier(fraction, start.XY(), bend, target.XY()));
        fraction += engine::Time::DeltaTime() / flightTime;
        co_await Wait::NextFrame();
    }
    // The last step rarely falls exactly on 1, so the landing point is set outright.
    GetNode()->SetPosition({target.x, target.y, 0});
    if (heartsParticles) heartsParticles->SetActive(true);
    // The customer may have left during the flight; a hidden one gets no refill.
    if (customer && customer->GetNode()->ActiveInHierarchy()) customer->ResetTimer();
    fraction = 0;
    while (fraction <= 1) {
        if (cakeImage) cakeImage->color = {1, 1, 1, 1 - fraction};
        fraction += engine::Time::DeltaTime() / fadeTime;
        co_await Wait::NextFrame();
    }
    if (cakeImage) cakeImage->color = {1, 1, 1, 0};
    co_await Wait::Seconds(2);
    if (clickParticles) engine::Destroy(clickParticles);
    engine::Destroy(GetNode());
}

void CustomerFreeze::Awake() {
    OnMessage("FinishAnimation", [this] { FinishAnimation(); });
}

void CustomerFreeze::InitAnimation() {
    if (clickParticles) clickParticles->SetParent(GetNode()->Parent());
}

// The freeze takes effect here, at the end of the animation. The particles were moved to the
// parent by InitAnimation and do not go with this node.
void CustomerFreeze::FinishAnimation() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->FreezeCustomers();
    if (clickParticles) engine::Destroy(clickParticles);
    engine::Destroy(GetNode());
}

void CustomerTips::Awake() {
    OnMessage("ActivateParticles", [this] { ActivateParticles(); });
    OnMessage("DisableAnimation", [this] { DisableAnimation(); });
}

// Undoes what the last showing left behind, since DisableAnimation only hides root and the effect
// can be shown again.
void CustomerTips::OnEnable() {
    if (x2Particles) x2Particles->SetActive(false);
    if (root) root->SetActive(true);
}

void CustomerTips::ActivateParticles() {
    GameController* controller = GameController::Instance.Get();
    if (x2Particles && controller && controller->blockMultipleCost) x2Particles->SetActive(true);
}

void CustomerTips::DisableAnimation() {
    GameController* controller = GameController::Instance.Get();
    LevelInterface* gameInterface = LevelInterface::Current();
    // Only a level with a coins goal sends an objective icon from here.
    if (controller && controller->currentLevel && controller->currentLevel->coins != 0 && gameInterface) {
        if (CustomerObjectiveElement* icon = gameInterface->GetCustomerObjetive()) {
            icon->GetNode()->SetActive(true);
            icon->GetNode()->SetPosition(GetNode()->Position());
            icon->InitMovement();
        }
    }
    if (root) root->SetActive(false);
}
