#pragma once
// The kitchen upgrades sections of the restaurant panel as the world interface builds them, with their item
// button's template and the tabs that switch between the levels and the two sections.

namespace engine {
class Node;
}

class RestaurantUpgradesTabs;

namespace UpgradesTemplates {
inline constexpr const char* kButtonTemplate = "UI/Worlds/UpgradableButton";
// Registers the item button's template.
void Register();
// The two sections over the panel, hidden, and the tab row under it; `levels` is the levels section's node.
RestaurantUpgradesTabs* AddUpgradeSections(engine::Node* panel, engine::Node* levels);
}  // namespace UpgradesTemplates
