// A restaurant on the world map.
#include "ui/worldmap/world_restaurant.h"

#include <string>
#include <utility>

#include "data/content/restaurant_so.h"
#include "platform/device/log.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_menu_controller.h"

// Ties one restaurant on the map to its definition and the map's controller, and turns touches
// into animation and opening. InitWorldRestaurant has to run first: until then the definition,
// controller and animator are null, so a tap opens nothing and a press plays nothing.
void WorldRestaurant::InitWorldRestaurant(int index, RestaurantSO* definition, WorldMenuController* controller) {
    restaurantIndex = index;
    restaurant = definition;
    wmc = controller;
    restaurantAnimator = engine::Ref<engine::Animator>(GetNode()->GetComponent<engine::Animator>());
    const bool building = restaurant && restaurant->restaurantUnderConstruction;
    if (restaurantImage) restaurantImage->GetNode()->SetActive(!building);
    if (underConstruction) underConstruction->SetActive(building);
}

// A null material undoes the locked look, since the tint goes back to white along with it.
void WorldRestaurant::SetMaterial(std::shared_ptr<engine::Material> material) {
    if (!restaurantImage) return;
    // The renderer draws no materials: the locked look is also a grey tint.
    restaurantImage->color = material ? engine::Color{0.55f, 0.55f, 0.55f, 1} : engine::Color::White();
    // The pointer is moved only after the tint has tested it; moved earlier, it would be null
    // there and the tint would be white every time.
    restaurantImage->SetMaterial(std::move(material));
}

void WorldRestaurant::OpenRestaurant() {
    // A restaurant under construction stops here, so a tap on it does not reach the controller's
    // OpenRestaurant.
    if (restaurant && restaurant->restaurantUnderConstruction) {
        Log::Info("WorldRestaurant: restaurant " + std::to_string(restaurantIndex) + " is under construction");
        if (wmc && wmc->GetWorldInterface()) wmc->GetWorldInterface()->ShowComingSoonPanel();
        return;
    }
    if (wmc) wmc->OpenRestaurant(restaurantIndex);
}

void WorldRestaurant::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (restaurantAnimator) restaurantAnimator->SetTrigger("Pressed");
}

void WorldRestaurant::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (restaurantAnimator) restaurantAnimator->SetTrigger("Selected");
}
