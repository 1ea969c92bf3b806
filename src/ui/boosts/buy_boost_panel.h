#pragma once
// Inside a kitchen level, the window that sells one boost when the player pressed a boost toggle owning none (or
// asked for a pack in the continue offer). After a purchase or a close it sends the player back where they came
// from: the continue offer, the retry window, or the paused level.

#include <string>

#include "data/content/buy_source.h"
#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class BalanceBanner;
class PowerUpPricesSO;

namespace engine {
class Image;
class Text;
}  // namespace engine

class BuyBoostPanel : public engine::Component {
public:
    // (hasBought, always true) back towards the continue offer.
    static engine::StaticEvent<bool> OnLosePowerUpTryBuy;
    // (hasBought, always true) back towards the retry window.
    static engine::StaticEvent<bool> OnRetryPowerUpTryBuy;

    // Scene references.
    engine::Image* boostIcon = nullptr;
    std::string addCustomers, addTime, extraChance, noBurn, instantCook, coinMultiplier;  // boost pictures
    const PowerUpPricesSO* powerUpPrices = nullptr;
    engine::Text* tittleText = nullptr;
    engine::Text* buyQuantityText = nullptr;
    BalanceBanner* balanceBanner = nullptr;  // the gems the player holds, with the shop button

    // The boost on sale and whether one is sold singly instead of a pack; read when the window shows.
    void SetTargetPowerUp(POWERUPS target, bool individual);
    void BuyBoost();
    void CloseWindow();

    POWERUPS CurrentBoost() const { return m_currentBuyingPowerUp; }
    bool IndividualBuy() const { return _individualBuy; }
    // The gem source a boost's purchase pays with.
    static BUY_SOURCE SourceOf(POWERUPS boost);
    // The boosts the continue offers sell.
    static bool IsContinueBoost(POWERUPS boost);
    // The price shown and paid: the single price or the pack's.
    int Price() const;

protected:
    void OnEnable() override;

private:
    void Hide();
    POWERUPS m_currentBuyingPowerUp = POWERUPS::TIME;
    bool _individualBuy = false;
};
