#pragma once
// The burger's order icon: its top bun sits higher for each layer the order holds (meat, cheese, salad), so the
// icon in the bubble shows the burger as tall as the one to build.

#include <vector>

#include "kitchen/customers/customer_menu_plate.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class Node;
}  // namespace engine

class CustomerBurgerMenuPlate : public CustomerMenuPlate {
public:
    // Scene: the top bun's offset for each layer.
    engine::Vec2 meat;
    engine::Vec2 cheese;
    engine::Vec2 salad;
    // Scene: the bottom bun, shown when the order holds the buns; none draws the buns as one picture.
    engine::Ref<engine::Node> bottomBun;

    // The top bun (the picture of the dish's ingredient 1) and its resting place, taken at creation.
    engine::Node* BunRect() const { return bunRect.Get(); }
    engine::Vec2 OrigBunPos() const { return origBunPos; }
    // Where the top bun stands now: its anchored position when it is an interface rectangle, else its local one.
    engine::Vec2 BunPosition() const;

    // The common part, then the top bun from its resting place up by each ordered layer (the offsets add up).
    void EnablePlate(const std::vector<IngredientSO*>& ingredients) override;

protected:
    // The common set-up, then the top bun and its resting place.
    void Awake() override;

private:
    void PlaceBun(engine::Vec2 position);

    engine::Ref<engine::Node> bunRect;
    engine::Vec2 origBunPos;
};
