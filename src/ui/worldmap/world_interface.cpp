// The world map's screen layer.
#include "ui/worldmap/world_interface.h"

#include <string>

#include "core/game_controller.h"
#include "core/i_window_flux.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/ui/text.h"
#include "ui/common/currency_ui.h"
#include "ui/worldmap/restaurant_panel_controller.h"

engine::StaticEvent<> WorldInterface::OnFindKeysInWorld;
engine::StaticEvent<> WorldInterface::OnFindPlayableLevel;

namespace {
NewPlayerData* Player() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}
}  // namespace

void WorldInterface::Init(WORLD_INTERFACE_MODE mode) {
    _mode = mode;
    PlaceCurrencyBar();
    LateUpdate();
}

void WorldInterface::PlaceCurrencyBar() {
    if (currency.bar) return;
    currency = BuildCurrencyLayer(GetNode(), GetNode());
    // The bar takes the place of the hearts and keys line.
    if (heartsText && heartsText->GetNode()->Parent()) heartsText->GetNode()->Parent()->SetActive(false);
    if (_mode != WORLD_INTERFACE_MODE::WORLD) currency.bar->DisableCoinBanner();
}

void WorldInterface::OpenRestaurantPanel(WorldMenuController* wmc, int firstLevelIndex, int restaurantIndex) {
    if (!restaurantPanel) {
        Log::Warning("WorldInterface: no restaurant panel to open restaurant " + std::to_string(restaurantIndex));
        return;
    }
    restaurantPanel->SetRestaurant(wmc, firstLevelIndex, restaurantIndex);
}

void WorldInterface::RequestOpenCurrentRestaurant() {
    if (_mode != WORLD_INTERFACE_MODE::WORLD) return;
    NewPlayerData* player = Player();
    if (!player) return;
    OnRequestOpenRestaurant.Raise(player->Progress().CurrentRestaurantIndex());
}

void WorldInterface::SetUpGameWindowFlux() {
    const int steps = static_cast<int>(windows.size());
    GameController* gc = GameController::Instance.Get();
    const int index = gc ? gc->FluxIndex() : 0;
    static const GameWindowStep noStep;
    const GameWindowStep& step = index >= 0 && index < steps ? windows[index] : noStep;
    gameWindowFlux = std::make_unique<GameWindowFlux>(this, fluxThatGiveRewards, step.windows);
    if (gameWindowFlux->SetUpFlux() && gc && steps > 0) gc->IncrementFluxIndex(steps);
    if (IWindowFlux* first = gameWindowFlux->GetFirstWindow()) {
        first->OpenWindow();
    } else {
        RequestOpenCurrentRestaurant();
    }
}

void WorldInterface::LateUpdate() {
    NewPlayerData* player = Player();
    if (!player) return;
    if (heartsText) heartsText->text = std::to_string(player->EnergyData().CurrentEnergy());
    if (keysText) keysText->text = std::to_string(player->Progress().GetKeys());
}
