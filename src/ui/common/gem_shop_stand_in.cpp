// The stand-in gem shop.
#include "ui/common/gem_shop_stand_in.h"

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/common/currency_ui.h"
#include "ui/level/level_window.h"

// Opens a placeholder shop window when gems run short or the store button is tapped. Awake
// subscribes to both events and reads followInsufficientGems once, so that flag must be set before
// it runs. Both Open overloads end in the one that logs the reason, and OnDestroy drops the
// listeners.
void GemShopStandIn::Awake() {
    if (NewPlayerData* record = LevelWindow::Record(); record && followInsufficientGems) {
        listeners += record->Inventory().OnInsufficientGems.Add([this](BUY_SOURCE source) { Open(source); });
    }
    listeners += CurrencyUI::OnOpenStore.Add([this] { Open(std::string("Store")); });
}

void GemShopStandIn::OnDestroy() {
    listeners.Reset();
}

void GemShopStandIn::Open(BUY_SOURCE source) {
    Open("source " + std::to_string(static_cast<int>(source)));
}

void GemShopStandIn::Open(const std::string& reason) {
    Log::Info("GemShopStandIn: shop opened for " + reason);
    LevelWindow::Show(window, true);
}

void GemShopStandIn::Close() {
    LevelWindow::Close(window);
}
