// The pause window's boost toggle.
#include "ui/boosts/boost_pause_button.h"

#include "core/localization.h"
#include "kitchen/level/game_manager.h"
#include "platform/engine/node.h"
#include "ui/boosts/boost_unlock_bubble_events.h"

// Rebuilds the toggle from the stored choice whenever it is enabled, and tells the running level
// to take the chosen boosts when it is disabled. In between, a press flips the choice, raises
// OnInsufficientPowerUps or shows the unlock bubble, depending on the owned count and the lock. An
// event shared by these toggles closes the other bubbles when one opens.
engine::StaticEvent<POWERUPS, bool> BoostPauseButton::OnInsufficientPowerUps;

namespace {
engine::StaticEvent<BoostPauseButton*>& BubbleOpened() {
    static engine::StaticEvent<BoostPauseButton*> event;
    return event;
}
}  // namespace

void BoostPauseButton::Awake() {
    TakeAnimator();
    if (bubbleEventHandler) bubbleEventHandler->SetButton(this);
}

void BoostPauseButton::OnEnable() {
    UpdateState();
    ownedCount = WatchOwnedCount();
    bubbleOpen = BubbleOpened().Add([this](BoostPauseButton* source) {
        // The event also reaches the toggle that raised it; without this test the bubble being
        // opened would close itself.
        if (source != this) CloseBubble();
    });
}

void BoostPauseButton::OnDisable() {
    StopAutoClose();
    DeactivateBubble();
    bubbleOpen.Reset();
    ownedCount.Reset();
    if (GameManager* manager = GameManager::Instance.Get()) manager->BlockPowerUps();
}

void BoostPauseButton::UpdateState() {
    if (IsBoostUnlocked()) {
        // A boost without a stored choice gives null here and counts as not chosen.
        const bool* flag = BoostFlags::Choice(boost);
        _used = flag && *flag;
        _usable = true;
        UpdateBoostButton();
        if (usableBoost) usableBoost->SetActive(true);
        if (lockedBoost) lockedBoost->SetActive(false);
    } else {
        _used = false;
        if (lockedBoost) lockedBoost->SetActive(true);
        if (usableBoost) usableBoost->SetActive(false);
    }
}

void BoostPauseButton::UseBoost() {
    const bool* inUse = BoostFlags::InUse(boost);
    if (inUse && *inUse) return;
    // The lock is not tested first: a locked boost the player owns can be switched on here.
    if (BoostFlags::Owned(boost) > 0) {
        _used = !_used;
        UpdateBoostButton();
    } else if (_usable) {
        // With none owned, an unlocked boost leads to an offer and a locked one to its bubble;
        // _used stays as it was in both cases.
        OnInsufficientPowerUps.Raise(boost, false);
    } else {
        ShowUnlockLevel();
    }
}

std::string BoostPauseButton::BubbleText() const {
    return Localization::GetString("Label.ThisWillUnlockSoon");
}

engine::Routine BoostPauseButton::CloseUnlockBubble() {
    // Counts real time, so the bubble still goes away while game time is stopped.
    co_await engine::Wait::RealSeconds(kBubbleSeconds);
    if (unlockBubble) unlockBubble->SetActive(false);
    closeBubbleCR = {};
}

void BoostPauseButton::RaiseBubbleOpen() {
    if (BubbleOpened().HasListeners()) BubbleOpened().Raise(this);
}
