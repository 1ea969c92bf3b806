#pragma once
// The button of an ingredient that goes straight onto a plate: a tap asks the zone to put it on the first shown
// plate that takes it; a success shows the button's extra animation, a refusal plays "AddElement". Hidden while the
// ingredient is not unlocked; plays "NewIngredient" after the loading overlay like the cooker button.

#include "kitchen/stations/kitchen_element.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class IngredientSO;
class KitchenElementLevel;
class Zone;

namespace engine {
class Animator;
}

class IngredientButton : public KitchenElement {
public:
    static engine::StaticEvent<> OnIngredientButton;

    // Scene.
    engine::Ref<KitchenElementLevel> kitchenElementLevel;  // the button's picture, at the ingredient's level
    engine::Ref<engine::Node> extraAnimation;              // shown when the ingredient was put on a plate

    Zone* GetZone() const { return zone.Get(); }
    IngredientSO* Ingredient() const { return ingredient; }

    // Set-up at level start with its zone and its ingredient.
    void InitButton(Zone* buttonZone, IngredientSO* buttonIngredient);
    void ClickButton();
    engine::Node* GetIngredient(const IngredientSO* wanted) const;
    engine::Node* GetJoin(const IngredientSO* wanted) const;
    void NewIngredient();

    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    engine::Routine NewIngredientRoutine();
    void FireTrigger(const char* trigger);

    engine::Ref<engine::Animator> animator;
    engine::Ref<Zone> zone;
    IngredientSO* ingredient = nullptr;
    engine::Subscription newIngredientSubscription;
};
