// The in-level buy-boost window.
#include "ui/boosts/buy_boost_panel.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "data/content/power_up_prices_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_reports.h"
#include "ui/common/balance_banner.h"
#include "ui/level/level_window.h"

// Sells one boost for gems inside a level, then picks the way back from the root controller's lose
// reason. SetTargetPowerUp must come before the window is shown, since OnEnable fills in title,
// picture and price just once per showing. BuyBoost takes the gems, adds the boost and reports it.
// With no lose reason, both buying and closing merely hide the window; otherwise the kind of boost
// decides between the continue offer and the retry window, reached through the two static events.
engine::StaticEvent<bool> BuyBoostPanel::OnLosePowerUpTryBuy;
engine::StaticEvent<bool> BuyBoostPanel::OnRetryPowerUpTryBuy;

namespace {
// A missing controller reads as no loss, so buying or closing then just hides the window.
LoseReason CurrentReason() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->loseReason : LoseReason::None;
}
}  // namespace

BUY_SOURCE BuyBoostPanel::SourceOf(POWERUPS boost) {
    switch (boost) {
        case POWERUPS::TIME:
            return BUY_SOURCE::MoreTime;
        case POWERUPS::CUSTOMERS:
            return BUY_SOURCE::MoreClients;
        case POWERUPS::MULTIPLY_COINS:
            return BUY_SOURCE::MultiplieCoins;
        case POWERUPS::INSTANT_COOK:
            return BUY_SOURCE::InstantCook;
        case POWERUPS::NO_BURN:
            return BUY_SOURCE::NoBurn;
        case POWERUPS::FREEZE:
            return BUY_SOURCE::Freeze;
        case POWERUPS::SECOND_CHANCE:
            return BUY_SOURCE::ExtraChance;
    }
    // Reached only by a value outside the cases above, so that every path returns a source.
    return BUY_SOURCE::InstantCook;
}

// These three are sold to carry on a level that is ending; BuyBoost and CloseWindow use the test
// to choose where the player goes next.
bool BuyBoostPanel::IsContinueBoost(POWERUPS boost) {
    return boost == POWERUPS::TIME || boost == POWERUPS::CUSTOMERS || boost == POWERUPS::SECOND_CHANCE;
}

// Stores the target without redrawing. Price and BuyBoost use it at once, so changing it while the
// window is open would charge for a boost other than the one displayed.
void BuyBoostPanel::SetTargetPowerUp(POWERUPS target, bool individual) {
    m_currentBuyingPowerUp = target;
    _individualBuy = individual;
}

// OnEnable shows this value and BuyBoost charges it, which keeps the two equal. With a single
// price of 10 and a pack price of 25, an individual sale costs 10. The 0 for a missing table is
// never charged, as BuyBoost returns first in that case.
int BuyBoostPanel::Price() const {
    if (!powerUpPrices) return 0;
    const PowerupDetails& details = (*powerUpPrices)[m_currentBuyingPowerUp];
    return _individualBuy ? details.GetIndividualPrice() : details.Price();
}

void BuyBoostPanel::OnEnable() {
    if (tittleText && powerUpPrices)
        tittleText->text = Localization::GetString((*powerUpPrices)[m_currentBuyingPowerUp].LocalizationString());
    // Stays null when the boost has no picture, and the icon is then left as it is.
    const std::string* picture = nullptr;
    switch (m_currentBuyingPowerUp) {
        case POWERUPS::CUSTOMERS:
            picture = &addCustomers;
            break;
        case POWERUPS::TIME:
            picture = &addTime;
            break;
        case POWERUPS::SECOND_CHANCE:
            picture = &extraChance;
            break;
        case POWERUPS::NO_BURN:
            picture = &noBurn;
            break;
        case POWERUPS::INSTANT_COOK:
            picture = &instantCook;
            break;
        case POWERUPS::MULTIPLY_COINS:
            picture = &coinMultiplier;
            break;
        case POWERUPS::FREEZE:
            break;  // no picture of its own: the previous one stays
    }
    if (boostIcon && picture) boostIcon->sprite = *picture;
    if (buyQuantityText) buyQuantityText->text = FormatNumber(static_cast<int64_t>(Price()), "N0");
    // Whatever the boost, the banner's shop is asked for as a second chance's would be.
    if (balanceBanner) balanceBanner->OpenBalanceBanner(BUY_SOURCE::ExtraChance);
    Log::Info("BuyBoostPanel: selling " + PowerupNames()[static_cast<size_t>(m_currentBuyingPowerUp)]);
}

void BuyBoostPanel::Hide() {
    GetNode()->SetActive(false);
}

void BuyBoostPanel::BuyBoost() {
    PlayerInventoryData* inventory = LevelWindow::Inventory();
    if (!inventory || !powerUpPrices) return;
    // Copied once so that payment, delivery, reports and the way back all concern the same boost.
    const POWERUPS boost = m_currentBuyingPowerUp;
    const PowerupDetails& details = (*powerUpPrices)[boost];
    // Short of gems: the inventory announces it and the level interface opens the gem shop; the window stays.
    if (!inventory->RemoveGems(Price(), SourceOf(boost), true)) return;
    // Reached only after the gems were taken, so a failed payment gives nothing. If a pack holds
    // 3, a pack sale adds 3 and an individual sale adds 1.
    inventory->AddPowerup(boost, _individualBuy ? 1 : details.AmountToGive());
    BoostReports::LogBoostBuy(boost);
    BoostReports::LogBuyPowerUp(boost);
    Log::Info("BuyBoostPanel: bought " + PowerupNames()[static_cast<size_t>(boost)]);
    // Comes last, once the boost is in the inventory, so listeners of the events below already
    // find it there. In those two branches the window is not hidden here.
    if (CurrentReason() == LoseReason::None) {
        Hide();
    } else if (IsContinueBoost(boost)) {
        OnLosePowerUpTryBuy.Raise(true);
    } else {
        OnRetryPowerUpTryBuy.Raise(true);
    }
}

// Mirrors the routes of BuyBoost, except that declining a continue boost hides the window and lets
// the level finish instead of raising the event.
void BuyBoostPanel::CloseWindow() {
    if (CurrentReason() == LoseReason::None) {
        Hide();
    } else if (IsContinueBoost(m_currentBuyingPowerUp)) {
        // The level's waiting end goes on; with nothing bought the level is lost.
        Hide();
        if (GameManager* manager = GameManager::Instance.Get()) manager->finishLevel = true;
    } else {
        OnRetryPowerUpTryBuy.Raise(true);
    }
}
