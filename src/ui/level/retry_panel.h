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

class BoostUsageButton;
class LevelDifficultySO;

namespace engine {
class Image;
class Node;
class RectTransform;
class Text;
}  // namespace engine

// The popup that offers the level's recommended boost.
class SelectPowerUp : public engine::Component {
public:
    // The popup's pre-level toggles, one per kind; only the recommended one shows.
    BoostUsageButton* multiplier = nullptr;
    BoostUsageButton* noBurn = nullptr;
    BoostUsageButton* instantCook = nullptr;

    // The popup chose a boost: every shown pre-level toggle takes its choice flag again.
    static engine::StaticEvent<> OnSelectPowerUp;

    void Init(const LevelDifficultySO& level);
    bool CanOpenPanel() const;
    // The confirm button: the boost on (or its purchase), then the popup closes.
    void OnSelect();
    BoostUsageButton* Current() const { return _current; }

protected:
    void OnEnable() override { open = true; }

private:
    BoostUsageButton* _current = nullptr;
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
    // The pre-level toggles of the next attempt.
    BoostUsageButton* burnBoost = nullptr;
    BoostUsageButton* multiplierBoost = nullptr;
    BoostUsageButton* instantBoost = nullptr;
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
    BoostUsageButton* Toggle(POWERUPS kind) const;

    const LevelDifficultySO* level = nullptr;
};
