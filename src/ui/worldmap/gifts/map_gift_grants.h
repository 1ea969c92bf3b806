#pragma once
// Grants what the world map's gift windows announce: their coins go to the current world and their gems to the
// inventory, each a change of the player record that saves it. Sits on the world interface and listens while
// the interface is up.

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class GemRewardedPanel;

class MapGiftGrants : public engine::Component {
public:
    // Logged with the amount after each grant ("Gift granted: 150 coins").
    static constexpr const char* kGranted = "Gift granted: ";

    // The interface's gem-video window, whose batches are instance events.
    GemRewardedPanel* gemRewardedPanel = nullptr;

    static void GrantCoins(engine::Vec3 origin, int amount);
    static void GrantGems(engine::Vec3 origin, int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionSet listeners;
};
