#pragma once
// A restaurant drawn on the world map: its picture, or an under-construction marker, a press and release that
// animate it, and a tap that opens it (or shows the coming-soon window while it is being built).

#include <memory>

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"

namespace engine {
class Animator;
class Image;
class Material;
class Node;
}  // namespace engine

class RestaurantSO;
class WorldMenuController;

class WorldRestaurant : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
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

    // "Pressed" and "Selected" of the restaurant's animator.
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

    engine::Image* RestaurantImage() const { return restaurantImage; }
    int RestaurantIndex() const { return restaurantIndex; }

private:
    int restaurantIndex = 0;
    WorldMenuController* wmc = nullptr;
    RestaurantSO* restaurant = nullptr;
    engine::Ref<engine::Animator> restaurantAnimator;
};
