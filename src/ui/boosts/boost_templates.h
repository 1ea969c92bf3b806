#pragma once
// The boost widgets as the screens build them: the three pre-level toggles of the level details, the three
// toggles of the pause window, the in-level buy-boost window and the store's boosts page.

#include <string>

#include "data/content/powerups.h"
#include "platform/engine/math.h"

class BoostStorePage;
class BoostUsageButton;
class BuyBoostPanel;
class PowerUpPricesSO;
class WorldMenuController;

namespace engine {
class AnimationLibrary;
class Node;
}  // namespace engine

class ContentDatabase;

namespace BoostTemplates {
// Takes the boost definitions the builders below use when given none.
void Register(const ContentDatabase* content);
const PowerUpPricesSO* RegisteredPrices();
// The toggles of the coin multiplier, instant cooking and no burning, in a row centred at `at`.
engine::Node* AddUsageToggles(engine::Node* parent, const PowerUpPricesSO* prices, engine::Vec2 at);
// One pre-level toggle of `boost` named `name` (its kind's name when empty), with its recommended mark.
BoostUsageButton* AddUsageToggle(engine::Node* parent, POWERUPS boost, const PowerUpPricesSO* prices, engine::Vec2 at,
                                 const std::string& name = {});
engine::Node* AddPauseToggles(engine::Node* parent, const PowerUpPricesSO* prices, engine::Vec2 at);
// Hidden until the level interface opens it.
BuyBoostPanel* BuildBuyBoostWindow(engine::Node* parent, const PowerUpPricesSO* prices);
// An always-shown holder over the whole screen with the hidden page in it.
BoostStorePage* BuildBoostStorePage(engine::Node* parent, const PowerUpPricesSO* prices);
// The clips of the boost widgets and the upgrade sections, read once.
const engine::AnimationLibrary& Animations();
// The picture of each boost kind.
const char* BoostPicture(int kind);
}  // namespace BoostTemplates
