#pragma once
// The tabs under the restaurant panel: the levels, the ingredients and the tools. Opening a section fills it with
// the current restaurant's items; a section keeps its grid while the same restaurant stays open.

#include "platform/engine/component.h"

class RestaurantUpgradableDetails;

namespace engine {
class Node;
}

class RestaurantUpgradesTabs : public engine::Component {
public:
    // Scene references.
    engine::Node* levels = nullptr;
    RestaurantUpgradableDetails* ingredients = nullptr;
    RestaurantUpgradableDetails* tools = nullptr;

    void ShowLevels();
    void ShowIngredients();
    void ShowTools();

protected:
    // The panel opens on its levels.
    void OnEnable() override;

private:
    void Open(RestaurantUpgradableDetails* section, bool ingredientsSection);
};
