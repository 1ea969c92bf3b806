#pragma once
// The interface drawn over a kitchen level: the top bar, the pause, cake and freeze buttons, the pause window, the
// continue, win and lose windows, the kitchen tutorial, and the pools of feedback objects the customers take (check
// marks, combo texts, coin pop-ups, flying objective icons). It is where the level hands over at a lost condition,
// a win and a loss, and it pauses the level (pause button, P key, the application going to the background). The
// level manager creates it from "UI/Restaurants/GameInterface" under its canvas while it sets the level up; one
// lives per kitchen scene.

#include <memory>
#include <string>
#include <vector>

#include "data/content/buy_source.h"
#include "data/content/powerups.h"
#include "kitchen/level/level_interface.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"

class BuyBoostPanel;
class CurrencyUI;
class CustomerObjectiveElement;
class GemShopStandIn;
class GlobalReward;
class RefillLifePanel;
class ExtraChancePanel;
class GameTopBar;
class PausePanel;
class SecondChancePanel;
class TutorialRestaurant;
class WinPanel;

namespace engine {
class Button;
class Node;
}  // namespace engine

class GameInterface : public LevelInterface {
public:
    static engine::InstanceSlot<GameInterface> Instance;
    static constexpr int kCustomerCoins = 4;
    static constexpr int kPooledChecks = 12;
    static constexpr int kPooledObjetives = 12;
    // The first-lose lesson starts once the continue window's opening has played this far.
    static constexpr float kLessonOpeningShare = 0.45f;
    // Raised when the level pauses and when it runs again; nothing needs to listen.
    static engine::StaticEvent<> OnLevelPause;
    static engine::StaticEvent<> OnLevelUnpause;

    GameTopBar* topBar = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* cakeButton = nullptr;
    engine::Button* freezeButton = nullptr;
    engine::Node* customerPrefabs = nullptr;  // where flying objective icons travel
    ::ExtraChancePanel* extraChancePanel = nullptr;
    ::SecondChancePanel* secondChancePanel = nullptr;
    WinPanel* winPanel = nullptr;
    WinPanel* seasonalWinPanel = nullptr;  // seasonal event levels only
    engine::Node* losePanel = nullptr;
    PausePanel* pausePanel = nullptr;
    engine::Node* retryPanel = nullptr;  // without one a retry replays at once
    ::BuyBoostPanel* buyBoostPanel = nullptr;
    ::TutorialRestaurant* tutorialRestaurant = nullptr;
    LevelTutorial* kitchenLessons = nullptr;  // the same runner, as the kitchen asks of it
    CurrencyUI* currencyBar = nullptr;        // hidden until the win window shows it
    RefillLifePanel* refillLifePanel = nullptr;
    GlobalReward* globalReward = nullptr;
    GemShopStandIn* gemShop = nullptr;
    engine::Node* softTutorial = nullptr;  // the idle hints, switched on at the first frame
    // Templates of the pooled feedback objects.
    std::string checkPrefab;
    std::string customerObjectiveElement;
    std::string customerCoinsPrefabs;
    std::vector<std::string> comboTextPrefabs;
    // Sounds.
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip winClip, loseClip;
    Clip touchSfx, fryingSfx, boilingSfx, cookedSfx, food2DishSfx, food2BinSfx, drinkReadySfx, drinkFillingSfx,
        startOvenSfx, newIngredientSfx, fillBarSfx, toppingSfx, dishServedSfx;

    GameTopBar* TopBar() const { return topBar; }
    ::TutorialRestaurant* TutorialRestaurant() const { return tutorialRestaurant; }
    // Combo text n shows for combo step n + 3.
    const std::vector<engine::Node*>& ComboTextsInstances() const override { return comboTextsInstances; }
    // Coin pop-up n stands on table n.
    const std::vector<engine::Node*>& CustomerCoinsInstances() const override { return customerCoinsInstances; }
    engine::Node* CustomerPrefabs() const override { return customerPrefabs; }
    ComboPanel* TopBarComboHolder() const override;
    engine::Node* TopBarObjectiveIcon() const override;
    LevelTutorial* KitchenLessons() const override;
    engine::Button* PauseButton() const { return pauseButton; }
    engine::Button* CakeButton() const { return cakeButton; }
    engine::Button* FreezeButton() const { return freezeButton; }
    ::ExtraChancePanel* ExtraChancePanel() const { return extraChancePanel; }
    ::SecondChancePanel* SecondChancePanel() const { return secondChancePanel; }
    // The kitchen tutorial's overlay is on screen.
    bool IsTutorialShown() const override;

    // The pause button: pauses a running level (as the P key does).
    void Pause();
    // Toggles on the time scale: at exactly 1 it stops time, pauses the sounds and shows the pause window; at any
    // other scale it sets 1 again and resumes the sounds (the pause window closes itself).
    void PauseGame();
    // The level runs: time scale 1, not ended, and no end, continue, pause or lesson window on screen.
    bool IsLevelRunning() const;
    // A gem payment failed, or an offer's balance banner asked for the shop: the gem shop for that source.
    void OnInsufficientGems(BUY_SOURCE source);

    // A boost toggle was pressed owning none (or the continue offer asked for a pack): the continue and retry
    // windows hide and the buy-boost window sells that boost.
    void OnInsufficientPowerUp(POWERUPS powerup, bool individual);
    // Back from the buy-boost window: the continue window of the lose reason, or the retry window.
    void OnLosePowerUpTryBuy();
    void OnRetryPowerUpTryBuy();

    // Pause, cake and freeze buttons not interactable, or interactable again.
    void BlockGameInterface() override;
    void UnblockGameInterface() override;
    // Goal progress to the top bar when the level has that goal.
    void CoinsText(int coins) override;
    void DishText(int dishes) override;
    void LikeText(int likes) override;
    // Remaining customers, customer levels only.
    void QueueText(int customers) override;
    // Whole seconds left.
    void UpdateTimer(int seconds) override;

    // The first hidden check mark, or null when all are shown; the caller shows and places it.
    engine::Node* GetCustomerCheck() const override;
    // The first objective icon not in use, marked in use; null when all are.
    CustomerObjectiveElement* GetCustomerObjetive() override;

    // Opens the continue offer that fits the root controller's lose reason and starts the first-lose check.
    void EnableExtraChancePanel() override;
    // The first-lose check alone (no caller in the game).
    void CheckTutorial();
    // Once the offer's opening has passed 45 %: the first-lose lesson of its kind, once per player.
    engine::Routine CheckTutorialExtraChanceCR();
    // Music off, the win sound, time stops, the win window opens (after an interstitial when one is ready).
    void WinLevel() override;
    // Music off, the lose sound, the lose window opens, time stops.
    void LoseLevel() override;
    // The lose window's retry: it hides and the retry window shows; without a retry window the level is replayed
    // as that window's retry would (a heart on regular and seasonal levels, the kitchen scene again).
    void OnRetryLevel();

    // Kitchen sounds, each once on the effects channel.
    void PlayTouchSfx() { PlaySfx(touchSfx); }
    void PlayFryingSfx() { PlaySfx(fryingSfx); }
    void PlayBoilingSfx() { PlaySfx(boilingSfx); }
    void PlayStartOvenSfx() { PlaySfx(startOvenSfx); }
    void PlayCookedSfx() { PlaySfx(cookedSfx); }
    void PlayDrinkFillingSfx() { PlaySfx(drinkFillingSfx); }
    void PlayDrinkReadySfx() { PlaySfx(drinkReadySfx); }
    void PlayFood2DishSfx() { PlaySfx(food2DishSfx); }
    void PlayFood2BinSfx() { PlaySfx(food2BinSfx); }
    void PlayNewIngredientSfx() { PlaySfx(newIngredientSfx); }
    void PlayDishServedSfx() override { PlaySfx(dishServedSfx); }
    void PlayFillBarSfx() { PlaySfx(fillBarSfx); }
    void PlayToppingSfx() { PlaySfx(toppingSfx); }
    // The station sound's clip of the ones above (PlaySfx, once on the effects channel, is LevelInterface's).
    void PlayStationSound(StationSound sound) override;

protected:
    // Registers itself and fills the pools under the level manager's holders.
    void Awake() override;
    // The idle hints come on; the end windows' interstitials are fetched.
    void Start() override;
    // The P key: pauses a running level, or resumes it while the pause window shows.
    void Update() override;
    // The application went to (or came back from) the background: a running level pauses.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::vector<engine::Node*> customersChecks;
    std::vector<engine::Node*> comboTextsInstances;
    std::vector<engine::Node*> customerCoinsInstances;
    std::vector<CustomerObjectiveElement*> customersObjetives;
    engine::Component* ContinueWindow() const;

    engine::Subscription retryLevel;
    engine::Subscription insufficientGems;
    engine::Subscription balanceShop;
    engine::SubscriptionSet boostPurchase;
};
