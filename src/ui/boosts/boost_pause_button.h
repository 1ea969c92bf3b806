#pragma once
// The boost toggle of the pause window. It keeps the choice made before the level and can switch on a boost that is
// not yet in use; when the window closes, the switched-on boosts are put in use and cannot be switched off again.
// Its bubble says the boost unlocks soon and hides itself after 3 s of real time.

#include "platform/engine/event.h"
#include "ui/boosts/boost_toggle.h"

class BoostPauseButton : public BoostToggle {
public:
    // (boost, individual) an unlocked toggle was pressed while none is owned; the level interface sells one.
    static engine::StaticEvent<POWERUPS, bool> OnInsufficientPowerUps;
    static constexpr double kBubbleSeconds = 3;

    engine::Image* boostIcon = nullptr;

    // The toggle's press; nothing while the level has the boost in use.
    void UseBoost();

protected:
    void Awake() override;
    void OnEnable() override;
    // The window closes: the bubble hides and the running level puts the chosen boosts in use.
    void OnDisable() override;
    std::string BubbleText() const override;
    engine::Routine CloseUnlockBubble() override;
    void RaiseBubbleOpen() override;

private:
    void UpdateState();
    engine::Subscription bubbleOpen;
    engine::Subscription ownedCount;
};
