#pragma once
// The shop window. For now only its class-level opening event, on which every other open window closes; the
// shop's own window closer is the one on the same object.

#include "platform/engine/component.h"
#include "platform/engine/event.h"

class ShopUIController : public engine::Component {
public:
    // Raised when the shop shows its gems, boosts, packs or diary tab (not the subscriptions tab).
    static engine::StaticEvent<> OnStoreWindowOpen;
};
