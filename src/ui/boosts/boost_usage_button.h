#pragma once
// The toggle that chooses one boost for the next level, in the restaurant window's level details, the retry
// window and its recommended-boost popup (whose choice the shown toggles take up). Showing it clears the boost's
// choice: a boost is chosen anew for every level. Pressed while the player owns none it asks to buy (the store on the
// map, the buy-boost window in a level); locked, it tells where the boost unlocks in a bubble that closes itself
// after 2.5 s of real time.

#include "platform/engine/event.h"
#include "ui/boosts/boost_toggle.h"

class WorldMenuController;

class BoostUsageButton : public BoostToggle {
public:
    // (boost, individual) an unlocked toggle was pressed while none is owned; individual is always false.
    static engine::StaticEvent<POWERUPS, bool> OnInsufficientPowerUps;
    static constexpr double kBubbleSeconds = 2.5;

    engine::Node* recommendedBoost = nullptr;

    // The toggle's press.
    void UseBoost();
    // The marker shows only when asked and the boost is unlocked.
    void SetRecommendedBoost(bool recommended);
    // The world-map controller whose restaurants name the unlock place; none inside a level.
    void SetWorldMenuController(WorldMenuController* controller) { wmc = controller; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string BubbleText() const override;
    engine::Routine CloseUnlockBubble() override;
    void RaiseBubbleOpen() override;

private:
    // The state refresh when shown.
    void UpdateState();
    WorldMenuController* wmc = nullptr;
    engine::SubscriptionSet shownSubscriptions;
};
