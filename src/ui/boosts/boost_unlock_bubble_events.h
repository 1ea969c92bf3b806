#pragma once
// On a boost toggle's unlock bubble: the end of the bubble's close animation hides it through its toggle.

#include "platform/engine/component.h"

class BoostPauseButton;
class BoostUsageButton;

class BoostUnlockBubbleEvents : public engine::Component {
public:
    static constexpr const char* kCloseEndMessage = "DeactivateBubbleEvent";

    void SetButton(BoostUsageButton* button) { m_boostUsageButton = button; }
    void SetButton(BoostPauseButton* button) { m_boostPauseButton = button; }
    // Animation event at the close clip's end.
    void DeactivateBubbleEvent();

protected:
    void Awake() override;

private:
    BoostUsageButton* m_boostUsageButton = nullptr;
    BoostPauseButton* m_boostPauseButton = nullptr;
};
