// The unlock bubble's animation-event relay.
#include "ui/boosts/boost_unlock_bubble_events.h"

#include "ui/boosts/boost_pause_button.h"
#include "ui/boosts/boost_usage_button.h"

// Passes the message sent at the close animation's end to DeactivateBubble on whichever toggle,
// pre-level or pause, registered itself through SetButton.
void BoostUnlockBubbleEvents::Awake() {
    OnMessage(kCloseEndMessage, [this] { DeactivateBubbleEvent(); });
}

void BoostUnlockBubbleEvents::DeactivateBubbleEvent() {
    if (m_boostUsageButton) m_boostUsageButton->DeactivateBubble();
    if (m_boostPauseButton) m_boostPauseButton->DeactivateBubble();
}
