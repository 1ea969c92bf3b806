#pragma once
// The screen layer of a map: the side buttons (settings), the references to the windows a map shows (restaurant
// panel, insufficient keys, coming soon, new restaurant, restaurant completed, rate, settings), the window chain
// of each arrival and the flights of the rewards granted on the map. It routes the map's requests to open a
// restaurant between the scene controller and the restaurant panel, keeps the safe area hidden while any window
// is open, and asks before quitting on the back key.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "ui/common/currency_templates.h"
#include "ui/common/currency_ui.h"
#include "ui/worldmap/game_window_flux.h"

class CurrencyFeedback;

namespace engine {
class InputDispatcher;
class Node;
class Text;
}  // namespace engine

class InsufficientKeysPanel;
class NewRestaurantPanel;
class RatePanel;
class RestaurantCompletedPanel;
class RestaurantPanelController;
class WindowCloser;
class WorldMenuController;

enum class WORLD_INTERFACE_MODE { WORLD = 0, FOODTRUCK = 1, FOOD_FESTIVAL = 2 };

class WorldInterface : public engine::Component, public RewardFeedbackTracker {
public:
    static constexpr const char* kTemplatePath = "UI/Worlds/WorldInterface";
    // The after-level feedback's first wait (game seconds).
    static constexpr float kRewardsDelay = 0.7f;
    // The coming-soon window's wait after a completion (game seconds).
    static constexpr float kUnderConstructionDelay = 1.5f;

    // Scene references.
    RestaurantPanelController* restaurantPanel = nullptr;
    InsufficientKeysPanel* insufficientKeysPanel = nullptr;
    RestaurantCompletedPanel* completeRestaurantPanel = nullptr;
    NewRestaurantPanel* newRestaurantPanel = nullptr;
    RatePanel* ratePanel = nullptr;
    engine::Node* comingSoonPanel = nullptr;
    engine::Node* settingsPanel = nullptr;
    // Hidden while any window is open.
    engine::Node* safeArea = nullptr;
    engine::Text* heartsText = nullptr;
    engine::Text* keysText = nullptr;
    // The chain's windows: one step per arrival in turn, and the reward windows tried first.
    std::vector<GameWindowStep> windows{GameWindowStep{}};
    std::vector<engine::Component*> fluxThatGiveRewards;

    // (restaurant index) asks the scene controller to open a restaurant.
    engine::Event<int> OnRequestOpenRestaurant;
    // Raised by the find buttons; the scene controller searches.
    static engine::StaticEvent<> OnFindKeysInWorld;
    static engine::StaticEvent<> OnFindPlayableLevel;
    // The rewards of the last level have landed.
    static engine::StaticEvent<> OnFinishRewardFeedback;

    void Init(WORLD_INTERFACE_MODE mode);
    // The currency bar with its lives windows, reward popup and flights, over the map's windows; made once.
    void PlaceCurrencyBar();
    const CurrencyLayer& Currency() const { return currency; }
    WORLD_INTERFACE_MODE Mode() const { return _mode; }

    // Opens the restaurant panel on a restaurant whose first level has `firstLevelIndex` in the world.
    void OpenRestaurantPanel(WorldMenuController* wmc, int firstLevelIndex, int restaurantIndex);
    // On a world map only: asks for the progress's current restaurant.
    void RequestOpenCurrentRestaurant();
    // One-shot requests for the restaurant panel's next fill.
    void SetFindRestaurantKey(int level);
    void OpenForEvent();
    void FindKeysInWorld() { OnFindKeysInWorld.Raise(); }
    void FindPlayableLevel() { OnFindPlayableLevel.Raise(); }
    void ShowInsufficientKeysForRestaurant(const std::string& nameKey, const std::string& sprite, int keysNeeded);
    void ShowComingSoonPanel();
    // The coming-soon window after a short wait (the completion of the last content uses it).
    void OpenUndeConstrucionPanel();
    // The settings button.
    void OpenSettings();
    // Builds this arrival's chain and opens its first window, or the current restaurant when none is due.
    void SetUpGameWindowFlux();
    GameWindowFlux* CurrentWindowFlux() const { return gameWindowFlux.get(); }
    void CancelFlux();

    // A window opened or started closing.
    void OnWindowCloserEnabled(WindowCloser* closer, bool enabled);
    void SetSafeAreaHidden(bool hidden);
    int OpenWindows() const { return static_cast<int>(windowsOpen.size()); }

    // The flights of the last level's rewards; OnFinishRewardFeedback once every one has landed.
    void ShowRewardsFromLastLevel(engine::Vec3 origin);
    // The same while a map lesson runs: the level's coins and gems fly from the origin too, and the lesson starts
    // once they have landed.
    void ShowRewardsFromLastLevelWithTutorial(engine::Vec3 origin);
    // Other feedback that counts as reward feedback (the bar's heart-loss animation); input comes back with the
    // end of the last feedback still running, whichever started first.
    void NotifyAdditionalRewardFeedbackStarted(engine::InputDispatcher* switchedOff) override;
    void NotifyAdditionalRewardFeedbackFinished() override;
    void FinishRewardFeedback();
    int PendingRewardFeedbacks() const { return pendingRewardFeedbacks; }
    bool RewardFeedbackInProgress() const { return rewardFeedbackInProgress; }
    // Grants announced by the map's windows and services: the balance grows here and the bar follows.
    void MessageCoinFeedback(engine::Vec3 origin, int amount);
    void MessageGemFeedback(engine::Vec3 origin, int amount);
    // The bar's next refresh of that counter is swallowed, so it changes when the flight lands.
    void DontUpdateNextGems();
    void DontUpdateNextCoins();

    RestaurantPanelController* RestaurantPanel() const { return restaurantPanel; }
    RestaurantCompletedPanel* CompleteRestaurantPanel() const { return completeRestaurantPanel; }
    NewRestaurantPanel* GetNewRestaurantPanel() const { return newRestaurantPanel; }

protected:
    // The grants and the windows are followed while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // The back key asks before quitting.
    void Update() override;
    // Keeps the hearts and keys line up to date.
    void LateUpdate() override;

private:
    engine::Routine ShowRewardsAfterLevel(engine::Vec3 origin);
    engine::Routine ShowRewardsAfterLevelWithTutorial(engine::Vec3 origin);
    // Counts one flight of the last level's rewards until its last icon lands.
    void RegisterRewardFeedback(CurrencyFeedback* flight, engine::Vec3 origin);
    engine::Routine ComingSoonAfterDelay();
    void FlyToBar(CurrencyFeedback* flight, engine::Vec3 origin);

    WORLD_INTERFACE_MODE _mode = WORLD_INTERFACE_MODE::WORLD;
    CurrencyLayer currency;
    std::unique_ptr<GameWindowFlux> gameWindowFlux;
    std::vector<WindowCloser*> windowsOpen;
    bool rewardFeedbackInProgress = false;
    int pendingRewardFeedbacks = 0;
    // The dispatcher switched off for the feedback, whoever switched it off.
    engine::Ref<engine::InputDispatcher> currentEventSystem;
    void HoldInput(engine::InputDispatcher* dispatcher);
    engine::SubscriptionSet listeners;
    engine::SubscriptionSet flightListeners;
    engine::SubscriptionSet registeredFlights;
};
