#pragma once
// The kitchen's object templates: every customer kind under the resource path CustomersSO gives it, and one order
// icon per dish. Their clips and the customers' skeleton come from content/animation/kitchen.json, so serving,
// freezing and leaving wait on authored lengths and events.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/content/plate_type.h"
#include "platform/engine/math.h"

class CustomerMenuPlate;
class CustomersSO;
class PlateDataSO;
class RestaurantSO;
class WorldAssetBundleSO;

namespace engine {
class AnimationLibrary;
class Node;
}  // namespace engine

// The kitchen's animation content, read from the content folder at the first call (empty, with an error line,
// when the file is missing or malformed; read again at the next call then).
const engine::AnimationLibrary& KitchenAnimations();
// "Kitchen/OrderIcons/Egg".
std::string OrderIconTemplatePath(PlateType type);
// Customer n of the list gets customerID n.
void RegisterCustomerTemplates(const CustomersSO& customers);
// One picture per upgrade level of the dish's plate tool and of each ingredient, from the world's art when given.
void RegisterOrderIconTemplate(const PlateDataSO& dish, const WorldAssetBundleSO* art);
// The customers and the order icons of every zone of the restaurant.
void RegisterKitchenTemplates(const CustomersSO& customers, const RestaurantSO& restaurant,
                              const WorldAssetBundleSO* art);

// One picture of a dish as the kitchen's plates draw it: a sprite id, or a prefix whose "/L0" to "/L3" are the
// sprites of the upgrade levels; its place and size on the plate in world units; its drawing order on the plate.
struct DishPicture {
    std::string sprite;
    std::string levels;
    engine::Vec2 at;
    engine::Vec2 size{1, 1};
    int order = 0;
};

// How a zone's plates lay their dish: the plate (or glass), one picture per ingredient in the dish's order and, for
// a burger, the bottom bun that comes with the buns and how far the top bun climbs for each layer.
struct DishLayout {
    DishPicture plate;
    std::vector<DishPicture> ingredients;
    std::optional<DishPicture> bottomBun;
    engine::Vec2 meat, cheese, salad;
};

// Lays an order icon's pictures out as the plate lays its dish, scaled so that the plate with everything on it
// fits the icon's place in the bubble. Pictures the layout does not name keep the template's.
void LayOrderIcon(CustomerMenuPlate& icon, const DishLayout& layout);
// The dish's registered order icon laid out so; every copy made of it (the level's pools) is laid out the same.
// None, with an error line, when no icon of that dish is registered.
std::unique_ptr<engine::Node> BuildOrderIcon(PlateType type, const DishLayout& layout);
