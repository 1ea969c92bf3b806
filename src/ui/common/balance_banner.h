#pragma once
// The gem balance with a shop button that the continue windows and the buy-boost window of a level show: the
// player sees what the offer may cost against what they hold, and can go for more gems without leaving the offer.
// The shop button names what the window sells, so the shop can tell where the player came from.

#include "data/content/buy_source.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine {
class Text;
}

class BalanceBanner : public engine::Component {
public:
    // (what the window sells) the banner's shop button was pressed; the level interface opens the gem shop.
    static engine::StaticEvent<BUY_SOURCE> OnOpenShop;

    // Scene references.
    engine::Text* gemsAmount = nullptr;

    // Shows the banner for a window that sells for `source` and writes the gems held.
    void OpenBalanceBanner(BUY_SOURCE source);
    // The shop button.
    void OpenShop();
    BUY_SOURCE Source() const { return source; }

protected:
    // While shown the count follows every gem change.
    void OnEnable() override;
    void OnDisable() override;

private:
    void WriteGems();

    BUY_SOURCE source = BUY_SOURCE::Store;
    engine::Subscription gemsChanged;
};
