#pragma once
// A hint bubble on the world map beside the restaurant where a boost unlocks: it shows while the player has reached
// that restaurant and the boost's level is still locked, and a tap on it says where the boost unlocks. The map's
// lessons open and close it.

#include <optional>
#include <string>

#include "data/content/powerup_details.h"
#include "data/content/powerups.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

class PowerUpPricesSO;
class WorldMenuController;

namespace engine {
class Node;
}  // namespace engine

class BoostBubble : public engine::Component {
public:
    // Scene values.
    const PowerUpPricesSO* pwupPrices = nullptr;
    POWERUPS pwup = POWERUPS::FREEZE;
    engine::Node* bubble = nullptr;
    WorldMenuController* wmc = nullptr;

    // The bubble's button: where the boost unlocks.
    void OnClick();
    void OpenBubble();
    // Hides the whole hint.
    void CloseThis();

    // "Label.ThisWillUnlock" with the boost's level number and the name of its restaurant on this map.
    std::string UnlockText() const;
    const std::optional<PowerupDetails>& Details() const { return pwupDetails; }

protected:
    void Start() override;

private:
    engine::Routine ResolveNextFrame();

    std::optional<PowerupDetails> pwupDetails;
};
