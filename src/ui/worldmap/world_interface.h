#pragma once
// The screen layer of a map: for now the restaurant panel, a hearts and keys line standing in for the currency
// bar, and the window chain of each arrival. It routes the map's requests to open a restaurant between the scene
// controller and the restaurant panel.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "ui/common/currency_templates.h"
#include "ui/worldmap/game_window_flux.h"

namespace engine {
class Text;
}

class RestaurantPanelController;
class WorldMenuController;

enum class WORLD_INTERFACE_MODE { WORLD = 0, FOODTRUCK = 1, FOOD_FESTIVAL = 2 };

class WorldInterface : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/Worlds/WorldInterface";

    // Scene references.
    RestaurantPanelController* restaurantPanel = nullptr;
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

    void Init(WORLD_INTERFACE_MODE mode);
    // The currency bar with its lives windows, reward popup and flights, over the map's windows; made once.
    void PlaceCurrencyBar();
    const CurrencyLayer& Currency() const { return currency; }
    WORLD_INTERFACE_MODE Mode() const { return _mode; }

    // Opens the restaurant panel on a restaurant whose first level has `firstLevelIndex` in the world.
    void OpenRestaurantPanel(WorldMenuController* wmc, int firstLevelIndex, int restaurantIndex);
    // On a world map only: asks for the progress's current restaurant.
    void RequestOpenCurrentRestaurant();
    // Builds this arrival's chain and opens its first window, or the current restaurant when none is due.
    void SetUpGameWindowFlux();
    GameWindowFlux* CurrentWindowFlux() const { return gameWindowFlux.get(); }

    // No flying reward feedback yet: nothing is ever in progress.
    bool RewardFeedbackInProgress() const { return false; }
    RestaurantPanelController* RestaurantPanel() const { return restaurantPanel; }

protected:
    // Keeps the hearts and keys line up to date.
    void LateUpdate() override;

private:
    WORLD_INTERFACE_MODE _mode = WORLD_INTERFACE_MODE::WORLD;
    CurrencyLayer currency;
    std::unique_ptr<GameWindowFlux> gameWindowFlux;
};
