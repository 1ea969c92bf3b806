#pragma once
// The one-time gift of a player's early sessions, from the second on: no window of its own, it shows its bundle
// in the map's reward popup and the claim grants it and marks it received for good. A link of the map's chain
// that never ends it; the chain goes on when the popup closes, or at once when the gift is no longer due.

#include <functional>

#include "core/i_window_flux.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class DailyLoginReward;

class SecondSessionRewardPanel : public engine::Component, public IWindowFlux {
public:
    // Content values.
    const DailyLoginReward* reward = nullptr;
    int minSessions = 2;
    int worldIndex = 0;
    int restaurantIndex = 0;
    int maxLevelExclusive = 15;
    bool requireNoInfiniteLives = true;

    // The chain's continuation: raised once when the popup has closed, then emptied.
    engine::Event<> OnCloseOnce;

    // IWindowFlux.
    bool ShouldShow() override;
    void AddToCloseAction(std::function<void()> action) override;
    void OpenWindow() override;
    void CancelFlux() override;
    // It keeps no chain.
    void SetGameWindowFlux(GameWindowFlux*) override {}
    bool EndFlux() override { return false; }
    bool OpenRestaurantAfter() override { return true; }

    // The popup's claim: grants the gift once per showing.
    void Grant();
    bool RewardClaimed() const { return rewardClaimed; }

private:
    void RewardClosed();
    void RaiseCloseOnce();

    bool rewardClaimed = false;
    bool listeningToClaim = false;
    engine::SubscriptionSet closeActions;
};
