// The store's boosts page.
#include "ui/boosts/boost_store_page.h"

#include "data/content/power_up_prices_so.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/boosts/boost_purchase_button.h"
#include "ui/boosts/boost_usage_button.h"

// Opens the boosts page when a pre-level toggle reports that none of its boost is owned. The
// subscription runs from Awake to OnDestroy on the holder, so it works while the page itself is
// hidden. OpenBoosts sets the tiles up before showing them, and later openings skip that step.
void BoostStorePage::Awake() {
    insufficientPowerUps =
        BoostUsageButton::OnInsufficientPowerUps.Add([this](POWERUPS boost, bool) { OpenBoosts(boost); });
}

void BoostStorePage::OnDestroy() {
    insufficientPowerUps.Reset();
}

void BoostStorePage::InitializeStore() {
    // A missing price list leaves the flag unset, so a later call can still do the set-up.
    if (initialized || !powerUpPrices) return;
    initialized = true;
    for (size_t i = 0; i < boostButtons.size(); ++i) {
        // A tile past the end of the price list is left untouched: with 5 definitions and 7 tiles,
        // tiles 5 and 6 get no set-up.
        if (boostButtons[i] && i < powerUpPrices->Powerups().size())
            boostButtons[i]->UpdateThis(static_cast<int>(i), powerUpPrices->Powerups()[i], BUY_SOURCE::Store);
    }
}

void BoostStorePage::OpenBoosts(POWERUPS boost) {
    InitializeStore();
    if (page) page->SetActive(true);
    Log::Info("Store opened on the boosts page for " + PowerupNames()[static_cast<size_t>(boost)]);
}

void BoostStorePage::CloseStore() {
    if (page) page->SetActive(false);
}
