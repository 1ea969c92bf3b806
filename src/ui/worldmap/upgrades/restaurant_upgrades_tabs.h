#pragma once
// The restaurant panel's upgrade sections behind its tabs: the ingredients and the tools. Opening a section fills it
// with the current restaurant's items; a section keeps its grid while the same restaurant stays open.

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
    // Each list selects the restaurant panel's recommended item of its kind (-1 or -2: the first item).
    void ShowIngredients(int recommended = -1);
    void ShowTools(int recommended = -1);

private:
    void Open(RestaurantUpgradableDetails* section, bool ingredientsSection, int recommended);
};
