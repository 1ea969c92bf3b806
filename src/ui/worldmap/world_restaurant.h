#pragma once
// A restaurant drawn on the world map: its picture, or an under-construction marker, and a tap that opens it.

#include <memory>

#include "platform/engine/component.h"

namespace engine {
class Image;
class Material;
class Node;
}  // namespace engine

class RestaurantSO;
class WorldMenuController;

class WorldRestaurant : public engine::Component {
public:
    // Scene references.
    engine::Image* restaurantImage = nullptr;
    engine::Node* underConstruction = nullptr;

    // Stores the three values and shows the picture, or the marker for a restaurant under construction.
    void InitWorldRestaurant(int index, RestaurantSO* definition, WorldMenuController* controller);
    // The look of the picture (the locked look, or none for the image's own).
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // Bound to the restaurant's button.
    void OpenRestaurant();

    engine::Image* RestaurantImage() const { return restaurantImage; }
    int RestaurantIndex() const { return restaurantIndex; }

private:
    int restaurantIndex = 0;
    WorldMenuController* wmc = nullptr;
    RestaurantSO* restaurant = nullptr;
};
