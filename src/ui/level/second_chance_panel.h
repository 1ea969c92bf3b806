#pragma once
// The window that offers one continue after a broken restriction (a customer left, something burnt, something
// thrown away): spend a stored second chance, or buy one with gems at its single price, and play on; or decline
// and lose, after the streak or food-truck warning when the loss would cost more than the level. Every way out sets
// the level manager's finishLevel, which releases the waiting level. It shows while time stands still, so it
// waits on frames and real time only.

#include <string>

#include "kitchen/level/level_interface.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "ui/level/level_warnings.h"

class BalanceBanner;
class PowerUpPricesSO;
class TutorialRestaurant;

class FoodTruckProgress;

namespace engine {
class Node;
class Text;
}  // namespace engine

class SecondChancePanel : public engine::Component {
public:
    // Raised first thing when a second chance is accepted (stored or bought), before the level resumes.
    static inline engine::StaticEvent<>& OnUseSecondChance = LevelWindowEvents::OnUseSecondChance;
    // A stored second chance was spent here (not on a gem purchase, nor on the free first use).
    static engine::StaticEvent<> OnExtraChanceUse;

    const PowerUpPricesSO* powerUpPrices = nullptr;
    engine::Node* window = nullptr;          // the offer, hidden while a warning shows
    BalanceBanner* balanceBanner = nullptr;  // the gems held, in buy mode
    engine::Node* tittleBanner = nullptr;
    engine::Text* tittleText = nullptr;
    engine::Node* customers = nullptr;  // one picture per broken restriction
    engine::Node* trash = nullptr;
    engine::Node* burn = nullptr;
    engine::Node* useButton = nullptr;
    engine::Text* useButtonText = nullptr;
    engine::Node* buyBanner = nullptr;
    engine::Text* buyPriceText = nullptr;
    engine::Node* quantityBanner = nullptr;
    engine::Text* quantityText = nullptr;
    engine::Node* breakStreakPanel = nullptr;
    engine::Node* foodTruckCheckpointPanel = nullptr;
    FoodTruckProgress* foodTruckProgress = nullptr;  // the strip inside that warning
    TutorialRestaurant* tutorial = nullptr;

    engine::Node* UseButton() const { return useButton; }
    // Use mode (a stored or the free first second chance) or buy mode (gems).
    bool UsePowerUp() const { return usePowerUp; }
    // The player's first restriction loss with none owned: the accept costs nothing.
    bool FreeFirstUse() const { return freeFirstUse; }

    // Texts, pictures and mode from the lose reason and the inventory.
    void UpdatePanelState(bool changed = true);
    // The accept button: use or buy, then the level goes on. Once per showing.
    void UseExtraChance();
    // The decline button, and the warnings' buttons.
    void ClosePanel() { decline.ClosePanel(); }
    void GoToLoseGamePanel() { decline.GoToLoseGamePanel(); }
    void CloseBreakStreakAndOpenExtra() { decline.CloseBreakStreakAndOpenExtra(); }
    void CloseFoodTruckAndOpenExtra() { decline.CloseFoodTruckAndOpenExtra(); }

protected:
    void Awake() override;
    // Decides the free first use, refreshes and follows the inventory.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Clears the loss three frames after the announcement (frames: time stands still behind the window).
    engine::Routine UseSecondChance();
    // Hides the title's banner for a frame after 0.1 s, so the layout measures the new title.
    engine::Routine ForceUpdate();
    int IndividualPrice() const;

    ContinueDecline decline;
    bool usePowerUp = true;
    bool freeFirstUse = false;
    bool accepted = false;
    engine::SubscriptionSet inventoryChanges;
};
