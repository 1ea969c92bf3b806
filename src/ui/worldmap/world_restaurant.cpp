// A restaurant on the world map.
#include "ui/worldmap/world_restaurant.h"

#include <string>
#include <utility>

#include "data/content/restaurant_so.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "ui/worldmap/world_menu_controller.h"

void WorldRestaurant::InitWorldRestaurant(int index, RestaurantSO* definition, WorldMenuController* controller) {
    restaurantIndex = index;
    restaurant = definition;
    wmc = controller;
    const bool building = restaurant && restaurant->restaurantUnderConstruction;
    if (restaurantImage) restaurantImage->GetNode()->SetActive(!building);
    if (underConstruction) underConstruction->SetActive(building);
}

void WorldRestaurant::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (!restaurantImage) return;
    // The renderer draws no materials: the locked look is also a grey tint.
    restaurantImage->color = material ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color::White();
    restaurantImage->SetMaterial(std::move(material));
}

void WorldRestaurant::OpenRestaurant() {
    if (restaurant && restaurant->restaurantUnderConstruction) {
        // The coming-soon window is still to come.
        Log::Info("WorldRestaurant: restaurant " + std::to_string(restaurantIndex) + " is under construction");
        return;
    }
    if (wmc) wmc->OpenRestaurant(restaurantIndex);
}
