#pragma once
// The window between a lost level and its replay: the level's goals and restrictions again, the three pre-level
// boosts (no burn, coin multiplier, instant cook) with the ones that suit the level marked, and replay (a heart on
// regular and seasonal levels), the kitchen upgrades or back to the map. After every third loss in a row its
// replay first offers the one boost that suits the level in a small popup. Time stands still while it shows.

#include <array>
#include <optional>
#include <string>

#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class LevelDifficultySO;
class PowerUpPricesSO;

namespace engine {
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

// One pre-level boost as the retry window and its popup switch it: on or off in the root controller's choice
// flags, with a mark when the level needs it.
class RetryBoostToggle : public engine::Component {
public:
    POWERUPS kind = POWERUPS::NO_BURN;
    const PowerUpPricesSO* prices = nullptr;
    engine::Node* selected = nullptr;     // shown while the boost is switched on
    engine::Node* recommended = nullptr;  // the level needs it and the player owns one
    engine::Node* locked = nullptr;       // shown while the boost is locked
    engine::Text* quantity = nullptr;

    // The level that unlocks the boost is unlocked in the player's progress.
    bool IsBoostUnlocked() const;
    void SetRecommendedBoost(bool recommended);
    // Switches the boost on or off when the player owns one; without one it sends the player to buy it.
    void UseBoost();
    bool IsSelected() const;
    // Redraws the selected mark and the count from the choice flags and the inventory.
    void Refresh();

    // (the boost) a switch without one owned; the shop opens on it.
    static engine::StaticEvent<POWERUPS> OnInsufficientBoost;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool* Flag() const;
    engine::Subscription selectListener;
};

// The popup that offers the level's recommended boost.
class SelectPowerUp : public engine::Component {
public:
    RetryBoostToggle* multiplier = nullptr;
    RetryBoostToggle* noBurn = nullptr;
    RetryBoostToggle* instantCook = nullptr;

    // Every boost toggle refreshes on it.
    static engine::StaticEvent<> OnSelectPowerUp;

    void Init(const LevelDifficultySO& level);
    bool CanOpenPanel() const;
    // The confirm button: the boost on (or its purchase), then the popup closes.
    void OnSelect();
    RetryBoostToggle* Current() const { return _current; }

protected:
    void OnEnable() override { open = true; }

private:
    RetryBoostToggle* _current = nullptr;
    bool open = false;
};

class RetryPanel : public engine::Component {
public:
    engine::Node* coinsBanner = nullptr;
    engine::Image* priceCoins = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Node* likesBanner = nullptr;
    engine::Text* likesText = nullptr;
    engine::Node* dishesBanner = nullptr;
    engine::Text* dishesText = nullptr;
    engine::Node* customersCantGo = nullptr;
    engine::Node* noBurn = nullptr;
    engine::Node* noTrash = nullptr;
    RetryBoostToggle* burnBoost = nullptr;
    RetryBoostToggle* multiplierBoost = nullptr;
    RetryBoostToggle* instantBoost = nullptr;
    engine::Node* chefBubble = nullptr;
    engine::Image* cloudPowerUp = nullptr;
    std::string noBurnSprite = "Rewards/NoBurn", multiplierSprite = "Rewards/CoinsMultiplier",
                instantSprite = "Rewards/InstantCook";
    SelectPowerUp* selectPowerUp = nullptr;
    engine::Node* upgradeBtn = nullptr;
    engine::Node* upgradeBubble = nullptr;
    engine::RectTransform* retryBtn = nullptr;

    // The boost that suits a level best: no burn for a no-burn level, else the multiplier for a coin goal, else
    // instant cooking for a timed level or one no customer may leave.
    static std::optional<POWERUPS> RecommendedBoost(const LevelDifficultySO& level);

    void RetryButton();
    void UpgradeButton();
    void Close();

protected:
    // Sets the window up for the level being retried.
    void Start() override;

private:
    void RetryLevel();
    RetryBoostToggle* Toggle(POWERUPS kind) const;

    const LevelDifficultySO* level = nullptr;
};
