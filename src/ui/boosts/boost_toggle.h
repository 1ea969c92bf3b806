#pragma once
// What the pre-level toggle and the pause window's toggle of one boost share: the boost's choice and in-use flags
// on the root controller, the one unlock test, the count and state picture, and the speech bubble that tells a
// locked boost's unlock level. Only the coin multiplier, instant cooking and no burning have such toggles.

#include <string>

#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

class BoostUnlockBubbleEvents;
class LevelDifficultySO;
class PowerUpPricesSO;

namespace engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace engine

namespace BoostFlags {
// The flag that chooses the boost for the next level, and the one the running level sets when it puts the boost in
// use; null for a boost without a toggle or without a root controller.
bool* Choice(POWERUPS boost);
bool* InUse(POWERUPS boost);
// The one unlock test of every boost widget: the level its definition names is unlocked in the player's progress.
bool IsUnlocked(const PowerUpPricesSO* prices, POWERUPS boost);
// The boosts of that kind the player owns; 0 without a record.
int Owned(POWERUPS boost);
// The level's goals make the boost useful: no burning on a no-burn level, the coin multiplier on a coin goal,
// instant cooking on a timed level or one no customer may leave. Each boost on its own: a level may suit several.
bool Suits(const LevelDifficultySO& level, POWERUPS boost);
// What the toggles' recommended marks show: the level suits the boost and the player owns one.
bool Recommended(const LevelDifficultySO& level, POWERUPS boost);
}  // namespace BoostFlags

class BoostToggle : public engine::Component {
public:
    // Scene references.
    POWERUPS boost = POWERUPS::NO_BURN;
    const PowerUpPricesSO* powerupDetails = nullptr;
    engine::Image* usableState = nullptr;
    std::string usedBoost, unusedBoost;  // state pictures when selected / not selected
    engine::Text* amountLeft = nullptr;
    engine::Node* usableBoost = nullptr;
    engine::Node* lockedBoost = nullptr;
    engine::Node* unlockBubble = nullptr;  // carries an animator with the bool "Close"
    BoostUnlockBubbleEvents* bubbleEventHandler = nullptr;
    engine::Text* unlockBubbleText = nullptr;
    float usableStateSizeUsed = 1.1f, usableStateSizeUnused = 1;

    bool IsBoostUnlocked() const { return BoostFlags::IsUnlocked(powerupDetails, boost); }
    bool Used() const { return _used; }
    bool Usable() const { return _usable; }
    bool BubbleShown() const;
    // Close animation's end (through the bubble's relay): "Close" cleared and the bubble hidden.
    void DeactivateBubble();

protected:
    // The display update: the choice flag follows `_used` when `writeFlag`; count and state picture.
    void UpdateBoostButton(bool writeFlag = true);
    // Opens the unlock bubble, or starts closing it when it shows already.
    void ShowUnlockLevel();
    // Another toggle of the same kind opened its bubble: this one closes its own.
    void CloseBubble();
    void StopAutoClose();
    // The bubble's text when it opens.
    virtual std::string BubbleText() const = 0;
    // The auto-close routine, on real time so that it runs on at time scale 0.
    virtual engine::Routine CloseUnlockBubble() = 0;
    // Raises this kind's bubble event.
    virtual void RaiseBubbleOpen() = 0;
    void SetClose(bool close);
    void TakeAnimator();
    // While shown, the count follows purchases made over the toggle (the store, the buy-boost window).
    engine::Subscription WatchOwnedCount();

    engine::Animator* m_animator = nullptr;
    bool _used = false;
    bool _usable = false;
    engine::RoutineHandle closeBubbleCR;
};
