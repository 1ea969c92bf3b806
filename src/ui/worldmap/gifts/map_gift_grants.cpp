// The gift windows' grants.
#include "ui/worldmap/gifts/map_gift_grants.h"

#include <string>

#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "platform/device/log.h"
#include "ui/worldmap/gifts/coin_chest_panel.h"
#include "ui/worldmap/gifts/gem_rewarded_panel.h"
#include "ui/worldmap/gifts/gift_window.h"
#include "ui/worldmap/gifts/mistery_gift_panel.h"

// Turns the gift windows' announcements into inventory changes. OnEnable subscribes the two static
// grants and keeps the subscriptions in one set, which OnDisable drops together, so nothing is
// granted through them while the component is disabled. Both grants ignore the position and do
// nothing without a player or for an amount of zero or less.
void MapGiftGrants::GrantCoins(engine::Vec3, int amount) {
    NewPlayerData* player = GiftRules::Player();
    if (!player || amount <= 0) return;
    player->Inventory().AddCoins(amount);
    Log::Info(std::string(kGranted) + std::to_string(amount) + " coins");
}

void MapGiftGrants::GrantGems(engine::Vec3, int amount) {
    NewPlayerData* player = GiftRules::Player();
    if (!player || amount <= 0) return;
    player->Inventory().AddGems(amount);
    Log::Info(std::string(kGranted) + std::to_string(amount) + " gems");
}

void MapGiftGrants::OnEnable() {
    listeners += CoinChestPanel::OnGiveCoins.Add(&MapGiftGrants::GrantCoins);
    listeners += MisteryGiftPanel::OnClaimCoins.Add(&MapGiftGrants::GrantCoins);
    listeners += MisteryGiftPanel::OnClaimGems.Add(&MapGiftGrants::GrantGems);
    // This event belongs to a panel instance, so the pointer must be set before enabling or its
    // gems go unheard.
    if (gemRewardedPanel) listeners += gemRewardedPanel->OnGiveGems.Add(&MapGiftGrants::GrantGems);
}

void MapGiftGrants::OnDisable() {
    listeners.Reset();
}
