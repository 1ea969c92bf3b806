#pragma once
// The boosts page of the store on the world map: one tile per boost kind, set up once, opened when a pre-level
// toggle is pressed while the player owns none of its boost. It listens from the map's first frame on.

#include <vector>

#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class BoostPurchaseButton;
class PowerUpPricesSO;

namespace engine {
class Node;
}

class BoostStorePage : public engine::Component {
public:
    // Scene references: the page, a child of this always-shown holder; tile i sells boost kind i.
    engine::Node* page = nullptr;
    std::vector<BoostPurchaseButton*> boostButtons;
    const PowerUpPricesSO* powerUpPrices = nullptr;

    // Sets every tile up, once per page.
    void InitializeStore();
    // Shows the page (the boost does not choose a tile).
    void OpenBoosts(POWERUPS boost);
    void CloseStore();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool initialized = false;
    engine::Subscription insufficientPowerUps;
};
