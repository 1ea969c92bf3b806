#pragma once
// The analytics reports of boost purchases: one event per boost kind, the social network's spent credits, and the
// store's purchase line.

#include <string>

#include "data/content/buy_source.h"
#include "data/content/powerups.h"

namespace BoostReports {
// "BuyThirtySeconds", "BuyClients", ... with the scene and the player's last unlocked level.
void LogBoostBuy(POWERUPS boost);
// The social network's spent-credits event with the boost's product name.
void LogBuyPowerUp(POWERUPS boost);
// The store tile's line: "ShowOutOfCurrency" when the store was entered from the out-of-gems offer, else
// "MenuShop".
void LogStorePurchase(POWERUPS boost);
// The event name of a boost purchase.
std::string BoostBuyEvent(POWERUPS boost);
}  // namespace BoostReports
