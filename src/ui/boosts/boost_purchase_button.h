#pragma once
// The tile of one boost on the boosts page of the store: its name, how many the player owns, the pack's price and
// size. It shows a locked look until the boost unlocks, buys one pack with gems, gives a pack for free while the
// world-map tutorial has it in claim mode, and opens a short description that hides itself after 3 s. Its texts
// follow the player's language, shown or not.

#include <memory>
#include <string>
#include <vector>

#include "data/content/buy_source.h"
#include "data/content/powerup_details.h"
#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
class Node;
class Text;
}  // namespace engine

class BoostPurchaseButton : public engine::Component {
public:
    // Raised just before a tile opens its description; every shown tile hides its own.
    static engine::StaticEvent<> OnShowInfoPanel;
    static constexpr double kInfoSeconds = 3;

    // Scene references.
    engine::Text* powerupName = nullptr;
    engine::Text* youHave = nullptr;
    engine::Text* price = nullptr;
    engine::Text* amountToGive = nullptr;
    engine::Text* unlockResturant = nullptr;
    engine::Text* unlockLevel = nullptr;
    std::vector<engine::Node*> toDeactivateOnLocked;
    std::vector<engine::Node*> toActivateOnLocked;
    engine::Node* buyButton = nullptr;
    engine::Node* claimButton = nullptr;
    engine::Color disableColor{0.55f, 0.55f, 0.55f, 1};
    engine::Image* topBanner = nullptr;
    engine::Image* background = nullptr;
    engine::Image* lockIcon = nullptr;
    engine::Node* infoPanel = nullptr;
    engine::Text* infoPanelText = nullptr;
    std::shared_ptr<const engine::AudioClip> dropMenuClip;
    engine::Node* feedback = nullptr;
    std::vector<engine::Node*> particles;
    // Set by the world-map tutorial before the tile is set up.
    bool forceUnlock = false;

    // The store's set-up, once per tile: the boost's index, its definition and the gem source.
    void UpdateThis(int index, const PowerupDetails& details, BUY_SOURCE source);
    // The buy button and the claim button.
    void BuyThis();
    // The free pack, once per claim mode: a second press before the lesson moves on gives nothing.
    void ClaimThis();
    void ClaimMode(bool on);
    void ShowInfoPanel();
    // Scene bindings only: the owned count less n.
    void UpdateYouHaveText(int n);

    bool Unlocked() const { return unlocked; }
    bool InClaimMode() const { return claimMode; }
    POWERUPS Boost() const { return static_cast<POWERUPS>(indexOfPowerup); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideInfoPanel();
    engine::Routine HideInfoPanelLater();
    std::string UnlockRestaurantName() const;
    void Rewarded();

    PowerupDetails powerup;
    int indexOfPowerup = 0;
    BUY_SOURCE buySource = BUY_SOURCE::Store;
    bool claimMode = false;
    bool claimed = false;  // the free pack of this claim mode has been given
    bool unlocked = false;
    engine::RoutineHandle hideInfoPanel;
    engine::Animator* _anim = nullptr;
    engine::SubscriptionSet shownSubscriptions;
};
