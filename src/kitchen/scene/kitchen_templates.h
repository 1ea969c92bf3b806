#pragma once
// The kitchen's object templates: every customer kind under the resource path CustomersSO gives it, and one order
// icon per dish. Their clips and the customers' skeleton come from content/animation/kitchen.json, so serving,
// freezing and leaving wait on authored lengths and events.

#include <string>

#include "data/content/plate_type.h"

class CustomersSO;
class PlateDataSO;
class RestaurantSO;
class WorldAssetBundleSO;

namespace engine {
class AnimationLibrary;
}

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
