#pragma once
// The continue offer after a timed level ran out of time or a customer level out of customers: spend a stored boost
// (30 more seconds, 3 more customers), buy that continue with gems, watch a rewarded video for a smaller one
// (10 seconds, 1 customer), or, from the third attempt when the player owns none and is short of gems, buy the
// momentum offer (a bundle of boosts) in the store; or decline and lose, after the streak or food-truck warning.
// Every way out sets the level manager's finishLevel, which releases the waiting level. It shows while time stands
// still, so it waits on frames and real time only.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "shop/purchases/i_iap_panel.h"
#include "ui/level/level_warnings.h"

class BalanceBanner;
class BundleInApp;
class PowerUpPricesSO;
class TutorialRestaurant;
enum class POWERUPS;

class FoodTruckProgress;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// One item of the momentum offer's row: its boost's picture and "x" and the count.
class MomentumPowerUp : public engine::Component {
public:
    engine::Text* quantity = nullptr;
    engine::Image* icon = nullptr;

    void Init(int count, const std::string& sprite);
};

class ExtraChancePanel : public engine::Component, public IIAPPanel {
public:
    // A stored TIME or CUSTOMERS boost was spent here (not on the gem, video or offer paths, nor the free first use).
    static engine::StaticEvent<> OnExtraChanceUse;
    static constexpr float kPowerUpTime = 30;
    static constexpr int kPowerUpCustomers = 3;
    static constexpr float rewardedTime = 10;
    static constexpr int rewardedCustomers = 1;
    // The offer is made from this attempt at the level on.
    static constexpr int kOfferAttempts = 3;

    const PowerUpPricesSO* powerUpPrices = nullptr;
    engine::Node* window = nullptr;  // the offer, hidden while a warning shows
    engine::Text* panelTittle = nullptr;
    BalanceBanner* balanceBanner = nullptr;  // the gems held, while none of the boost is owned
    engine::Node* useBoostGO = nullptr;
    engine::Image* useBoostIcon = nullptr;
    engine::Node* useButton = nullptr;
    engine::Text* useDescriptionText = nullptr;
    engine::Text* useQuantityText = nullptr;
    engine::Node* buyBoostGO = nullptr;
    engine::Image* buyBoostIcon = nullptr;
    engine::Text* buyDescriptionText = nullptr;
    engine::Text* buyPriceText = nullptr;
    std::string addCustomers, addTime, extraChance;  // boost pictures
    engine::Node* breakStreakPanel = nullptr;
    engine::Node* timeRewarded = nullptr;
    engine::Node* customerRewarded = nullptr;
    engine::Node* offerPanel = nullptr;
    engine::Node* contentPanel = nullptr;  // the offer's row
    engine::Text* offerBuyText = nullptr;
    std::string plusOffer;        // template of the "+" between items
    std::string momentumPowerUp;  // template of an item
    engine::Node* foodTruckCheckpointPanel = nullptr;
    FoodTruckProgress* foodTruckProgress = nullptr;  // the strip inside that warning
    TutorialRestaurant* tutorial = nullptr;
    engine::Node* loseStreakChef = nullptr;
    engine::Text* loseStreakChefText = nullptr;

    engine::Node* UseButton() const { return useButton; }
    // The momentum offer chosen when the offer last showed, or null.
    const BundleInApp* Bundle() const { return bundle; }
    // The player's first time-out with none owned: the use button costs nothing.
    bool FreeFirstUse() const { return freeFirstUse; }
    // Video placements of the level being played (the food-truck ones on event levels).
    std::string TimeRewardedPlacement() const { return RewardedPlacement(true); }
    std::string CustomerRewardedPlacement() const { return RewardedPlacement(false); }

    // Everything from the lose reason, the inventory and the video availability.
    void UpdatePanelState(bool changed = true);
    // The use button: one stored boost (or the free first one), then the level goes on.
    void UseExtraChance();
    // The gem button: the single price, then the level goes on.
    void BuyExtraChance();
    // The pack button: the buy-boost window sells a pack of the boost and hands back to this window.
    void OpenBuyBoostPack();
    // The video buttons.
    void TimeRewarded();
    void CustomersRewarded();
    // The offer's buy button: connectivity, then the store.
    void BuyMomentumOffer();
    // The decline button, and the warnings' buttons.
    void ClosePanel() { decline.ClosePanel(); }
    void GoToLoseGamePanel() { decline.GoToLoseGamePanel(); }
    void CloseBreakStreakAndOpenExtra() { decline.CloseBreakStreakAndOpenExtra(); }
    void CloseFoodTruckAndOpenExtra() { decline.CloseFoodTruckAndOpenExtra(); }

    // IIAPPanel: the bundle's boosts, its reports, the reward popup. The level goes on only through the use button.
    void GiveIAP(const StoreProduct& product) override;
    void SendAnalytic(const StoreProduct& product) override;
    void ShowFeedBack(const StoreProduct& product) override;

    void UpdateRewardedButtonsVisibility();
    bool ShouldShowRewardedPlacement(const std::string& placement) const;

protected:
    void Awake() override;
    // Decides the free first use, follows the inventory and the video availability, refreshes.
    void OnEnable() override;
    void OnDisable() override;

private:
    POWERUPS ReasonPowerUp(bool& known) const;
    std::string RewardedPlacement(bool time) const;
    // A rewarded video, then 10 s (time) or 1 customer more.
    void Rewarded(bool time);
    int IndividualPrice(POWERUPS kind) const;
    bool OfferDue(POWERUPS kind) const;
    void UpdateMomentumOffer();
    void ClearOffer();
    void Continue(bool time, bool fromPowerUp, float seconds, int customers);
    void SubscribeToRewardedPlacementAvailability();
    void UnsubscribeFromRewardedPlacementAvailability();
    void PreloadExtraChanceRewardeds();
    static void SetRewardedActive(engine::Node* button, bool active);

    ContinueDecline decline;
    const BundleInApp* bundle = nullptr;
    const BundleInApp* sold = nullptr;  // between the grant and the feedback of a purchase
    bool freeFirstUse = false;
    bool continued = false;
    bool offerReported = false;
    bool _rewardedAvailabilitySubscribed = false;
    engine::SubscriptionSet inventoryChanges;
    engine::Subscription rewardedAvailability;
};
