#pragma once
// The continue offer after a timed level ran out of time or a customer level out of customers: spend a stored
// boost for 30 more seconds or 3 more customers, or decline and lose. For now the kitchen's side of it; the gem,
// video and momentum-offer paths come with the rest of the level interface. Every way out sets the level
// manager's finishLevel, which releases the waiting level.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class TutorialRestaurant;

class ExtraChancePanel : public engine::Component {
public:
    // A stored TIME or CUSTOMERS boost was spent here.
    static engine::StaticEvent<> OnExtraChanceUse;
    static constexpr float kPowerUpTime = 30;
    static constexpr int kPowerUpCustomers = 3;

    TutorialRestaurant* tutorial = nullptr;

    // Spends one stored boost of the lose reason and continues the level.
    void UseExtraChance();
    // Declines: the level ends lost, except while the kitchen tutorial is on screen.
    void ClosePanel();
};
