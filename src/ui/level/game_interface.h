#pragma once
// The interface drawn over a kitchen level, as far as the kitchen uses it: the top bar, the pause, cake and freeze
// buttons, the continue, win and lose windows, the kitchen tutorial, and the pools of feedback objects the
// customers take (check marks, combo texts, coin pop-ups, flying objective icons). The level manager creates it
// from "UI/Restaurants/GameInterface" under its canvas while it sets the level up; one lives per kitchen scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class CustomerObjectiveElement;
class ExtraChancePanel;
class GameTopBar;
class SecondChancePanel;
class TutorialRestaurant;
class WinPanel;

namespace engine {
class Button;
class Node;
}  // namespace engine

class GameInterface : public engine::Component {
public:
    static engine::InstanceSlot<GameInterface> Instance;
    static constexpr int kCustomerCoins = 4;
    static constexpr int kPooledChecks = 12;
    static constexpr int kPooledObjetives = 12;
    static constexpr const char* kTemplatePath = "UI/Restaurants/GameInterface";

    GameTopBar* topBar = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* cakeButton = nullptr;
    engine::Button* freezeButton = nullptr;
    engine::Node* customerPrefabs = nullptr;  // where flying objective icons travel
    ExtraChancePanel* extraChancePanel = nullptr;
    SecondChancePanel* secondChancePanel = nullptr;
    WinPanel* winPanel = nullptr;
    WinPanel* seasonalWinPanel = nullptr;  // seasonal event levels only
    engine::Node* losePanel = nullptr;
    engine::Node* retryPanel = nullptr;  // none yet: a retry then replays at once
    ::TutorialRestaurant* tutorialRestaurant = nullptr;
    // Templates of the pooled feedback objects.
    std::string checkPrefab;
    std::string customerObjectiveElement;
    std::string customerCoinsPrefabs;
    std::vector<std::string> comboTextPrefabs;
    // Sounds.
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip winClip, loseClip;
    Clip touchSfx, fryingSfx, boilingSfx, cookedSfx, food2DishSfx, food2BinSfx, drinkReadySfx, drinkFillingSfx,
        startOvenSfx, newIngredientSfx, dishServedSfx;

    GameTopBar* TopBar() const { return topBar; }
    ::TutorialRestaurant* TutorialRestaurant() const { return tutorialRestaurant; }
    // Combo text n shows for combo step n + 3.
    const std::vector<engine::Node*>& ComboTextsInstances() const { return comboTextsInstances; }
    // Coin pop-up n stands on table n.
    const std::vector<engine::Node*>& CustomerCoinsInstances() const { return customerCoinsInstances; }
    engine::Node* CustomerPrefabs() const { return customerPrefabs; }
    // The kitchen tutorial's overlay is on screen.
    bool IsTutorialShown() const;

    // Pause, cake and freeze buttons not interactable, or interactable again.
    void BlockGameInterface();
    void UnblockGameInterface();
    // Goal progress to the top bar when the level has that goal.
    void CoinsText(int coins);
    void DishText(int dishes);
    void LikeText(int likes);
    // Remaining customers, customer levels only.
    void QueueText(int customers);
    // Whole seconds left.
    void UpdateTimer(int seconds);

    // The first hidden check mark, or null when all are shown; the caller shows and places it.
    engine::Node* GetCustomerCheck() const;
    // The first objective icon not in use, marked in use; null when all are.
    CustomerObjectiveElement* GetCustomerObjetive();

    // Opens the continue offer that fits the root controller's lose reason.
    void EnableExtraChancePanel();
    // Music off, the win sound, time stops, the win window opens (after an interstitial when one is ready).
    void WinLevel();
    // Music off, the lose sound, the lose window opens, time stops.
    void LoseLevel();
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
    void PlayDishServedSfx() { PlaySfx(dishServedSfx); }
    // Once on the effects channel of the audio service, when there is one.
    static void PlaySfx(const Clip& clip);

protected:
    // Registers itself and fills the pools under the level manager's holders.
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Node*> customersChecks;
    std::vector<engine::Node*> comboTextsInstances;
    std::vector<engine::Node*> customerCoinsInstances;
    std::vector<CustomerObjectiveElement*> customersObjetives;
    engine::Subscription retryLevel;
};
