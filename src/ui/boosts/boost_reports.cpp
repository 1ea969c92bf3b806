// Boost purchase reports.
#include "ui/boosts/boost_reports.h"

#include <vector>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/social/facebook_manager.h"

namespace BoostReports {

namespace {
// World, restaurant and level of the player's last unlocked level (1-based) and its state.
std::vector<AnalyticsParameter> LastLevel() {
    // These zeros are what gets reported without a record or progress: world 1, restaurant 1,
    // level 1, difficulty 0.
    int world = 0, restaurant = 0, level = 0, difficulty = 0;
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    if (record && record->progress) {
        const PlayerProgressData& progress = record->Progress();
        world = progress.GetLastWorldUnlocked();
        // Each lookup needs the one before it: the world selects the restaurant, and both select
        // the level.
        restaurant = progress.GetLastRestaurantUnlockedInWorld(world);
        level = progress.GetLastLevelInRestaurant(world, restaurant);
        difficulty = progress.GetStarsInLevel(world, restaurant, level);
    }
    // The three positions are stored from zero and sent from one, while the stars go out
    // unchanged: world 0, restaurant 2, level 7 with 2 stars is sent as 1, 3, 8 and 2.
    return {{"World", world + 1}, {"Restaurant", restaurant + 1}, {"Level", level + 1}, {"Difficulty", difficulty}};
}
}  // namespace

std::string BoostBuyEvent(POWERUPS boost) {
    switch (boost) {
        case POWERUPS::TIME:
            return "BuyThirtySeconds";
        case POWERUPS::CUSTOMERS:
            return "BuyClients";
        case POWERUPS::MULTIPLY_COINS:
            return "BuyDoubleCoins";
        case POWERUPS::INSTANT_COOK:
            return "BuyInstacook";
        case POWERUPS::NO_BURN:
            return "BuyNoBurn";
        case POWERUPS::FREEZE:
            return "BuyFreeze";
        case POWERUPS::SECOND_CHANCE:
            return "Buy2ndChance";
    }
    // Reached when no case matches, which is possible because a tile casts its plain index to the
    // enum; such a purchase is reported under the instant-cook name.
    return "BuyInstacook";
}

void LogBoostBuy(POWERUPS boost) {
    FirebaseManager* analytics = FirebaseManager::Instance();
    if (!analytics) return;
    // The scene is told by whether a GameManager exists at that moment, not by where the purchase
    // button sits.
    std::vector<AnalyticsParameter> parameters{{"Scene", GameManager::Instance ? "InGame" : "Menu"}};
    // The temporary vector lives until the loop ends, so moving its elements out is fine.
    for (AnalyticsParameter& p : LastLevel()) parameters.push_back(std::move(p));
    analytics->SendEvent(BoostBuyEvent(boost), parameters);
}

void LogBuyPowerUp(POWERUPS boost) {
    if (FacebookManager* social = FacebookManager::Instance()) social->LogBuyPowerUp(boost);
}

void LogStorePurchase(POWERUPS boost) {
    FirebaseManager* analytics = FirebaseManager::Instance();
    GameController* controller = GameController::Instance.Get();
    if (!analytics || !controller) return;
    const std::string product = PowerupNames()[static_cast<size_t>(boost)];
    std::vector<AnalyticsParameter> parameters = LastLevel();
    // In the reduced shop the source comes from the controller, not from the tile's own gem
    // source, and is sent as the enum's number. The other branch sends no source at all.
    if (controller->reducedShop) {
        parameters.emplace_back("Source", static_cast<int>(controller->buySource));
        parameters.emplace_back("Product", product);
        parameters.emplace_back("Output", "PurchaseExtended");
        analytics->SendEvent("ShowOutOfCurrency", parameters);
    } else {
        parameters.emplace_back("Product", product);
        parameters.emplace_back("Output", "PurchaseItem");
        analytics->SendEvent("MenuShop", parameters);
    }
}

}  // namespace BoostReports
