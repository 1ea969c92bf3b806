// The gem balance banner of the level's offers.
#include "ui/common/balance_banner.h"

#include "data/player/player_inventory_data.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/ui/text.h"
#include "ui/level/level_window.h"

// Keeps the gem number on the banner current while it is enabled, and passes a press of the shop
// button on through a static event that carries the source last given to OpenBalanceBanner.
engine::StaticEvent<BUY_SOURCE> BalanceBanner::OnOpenShop;

void BalanceBanner::OpenBalanceBanner(BUY_SOURCE shopSource) {
    source = shopSource;
    GetNode()->SetActive(true);
    WriteGems();
}

void BalanceBanner::OpenShop() {
    Log::Info("BalanceBanner: shop asked for source " + std::to_string(static_cast<int>(source)));
    OnOpenShop.Raise(source);
}

void BalanceBanner::OnEnable() {
    // Without an inventory there is no subscription, and WriteGems still runs and writes a zero.
    if (PlayerInventoryData* inventory = LevelWindow::Inventory())
        gemsChanged = inventory->OnGemsChanged.Add([this](bool) { WriteGems(); });
    WriteGems();
}

void BalanceBanner::OnDisable() {
    gemsChanged.Reset();
}

void BalanceBanner::WriteGems() {
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    // The text reference is optional: without it the write is skipped.
    if (gemsAmount) gemsAmount->text = FormatNumber(static_cast<int64_t>(inventory ? inventory->Gems() : 0), "N0");
}
