// The burger icon's growing top bun.
#include "kitchen/customers/customer_burger_menu_plate.h"

#include <algorithm>

#include "data/content/dish_ingredients.h"
#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

namespace {
// Extends the common plate icon with a top bun that moves to fit the ordered layers. Awake stores
// the bun's resting place, and EnablePlate starts from that stored place each time and adds one
// offset per ordered layer, so filling the same icon again does not pile up old offsets.
// BunPosition and PlaceBun choose between anchored and local coordinates by the same test, which
// keeps the stored and written places in one space.
constexpr size_t kTopBun = static_cast<size_t>(BurgersIngredients::Buns);
}  // namespace

void CustomerBurgerMenuPlate::Awake() {
    CustomerMenuPlate::Awake();
    // With no picture at this index bunRect stays empty: the resting place is then zero and
    // PlaceBun does nothing.
    if (kTopBun < plateElements.size() && plateElements[kTopBun]) bunRect = plateElements[kTopBun]->GetNode();
    origBunPos = BunPosition();
}

engine::Vec2 CustomerBurgerMenuPlate::BunPosition() const {
    const engine::Node* bun = bunRect.Get();
    if (!bun) return {};
    if (const auto* rect = bun->GetComponent<engine::RectTransform>()) return rect->AnchoredPosition();
    return bun->LocalPosition().XY();
}

void CustomerBurgerMenuPlate::PlaceBun(engine::Vec2 position) {
    engine::Node* bun = bunRect.Get();
    if (!bun) return;
    if (auto* rect = bun->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
        return;
    }
    bun->SetLocalPosition({position.x, position.y, bun->LocalPosition().z});
}

void CustomerBurgerMenuPlate::EnablePlate(const std::vector<IngredientSO*>& ingredients) {
    CustomerMenuPlate::EnablePlate(ingredients);
    engine::Vec2 bun = origBunPos;
    const PlateDataSO* dish = PlateData();
    // The enum value doubles as the index into the dish's ingredients. A missing dish, an index
    // past the list's end or a null entry counts as not ordered.
    auto ordered = [&](BurgersIngredients layer) {
        const auto index = static_cast<size_t>(layer);
        const IngredientSO* wanted = dish && index < dish->ingredients.size() ? dish->ingredients[index] : nullptr;
        return wanted && std::find(ingredients.begin(), ingredients.end(), wanted) != ingredients.end();
    };
    if (bottomBun) bottomBun->SetActive(ordered(BurgersIngredients::Buns));
    if (ordered(BurgersIngredients::Meat)) bun = bun + meat;
    if (ordered(BurgersIngredients::Cheese)) bun = bun + cheese;
    if (ordered(BurgersIngredients::Salad)) bun = bun + salad;
    PlaceBun(bun);
}
