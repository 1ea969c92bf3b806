#pragma once
// The button of an ingredient that is cooked first: a tap hands the ingredient to its cooker zone, which starts
// the first shown idle cooker with it; a refusal (every cooker busy, or none may start) plays the button's
// "AddElement" animation. The button hides itself while its ingredient is not unlocked, and plays "NewIngredient"
// once the loading overlay has gone when the ingredient is new at this level or was just upgraded.

#include "kitchen/stations/kitchen_element.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class CookerZone;
class IngredientSO;
class KitchenElementLevel;

namespace engine {
class Animator;
}

class CookerButton : public KitchenElement {
public:
    static engine::StaticEvent<> OnCookerButton;

    // Scene.
    engine::Ref<KitchenElementLevel> kitchenElementLevel;  // the button's picture, at the ingredient's level

    CookerZone* GetCookerZone() const { return cookerZone.Get(); }
    IngredientSO* Ingredient() const { return ingredient; }

    // Set-up at level start with the cooker zone it feeds and its ingredient.
    void InitButton(CookerZone* zone, IngredientSO* buttonIngredient);
    // In an event level the event's level is 0 or more; otherwise the level's number has reached its unlock level.
    static bool IsIngredientUnlock(const IngredientSO* ingredient);
    // The ingredient belongs to the join group of the button's own ingredient.
    static bool SharesGroup(const IngredientSO* own, const IngredientSO* wanted);
    // New at this level, or upgraded on the map since the last visit: the button shows off after loading.
    static bool ShowsOff(const IngredientSO* ingredient);
    // The tap's effect.
    virtual void ClickButton();
    // The hint: the button's place when the ingredient is its own, or one of its ingredient group.
    engine::Node* GetIngredient(const IngredientSO* wanted) const;
    engine::Node* GetJoin(const IngredientSO* wanted) const;
    void NewIngredient();

    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    // Takes the button's animator.
    void Awake() override;
    void FireTrigger(const char* trigger);

    engine::Ref<engine::Animator> animator;
    engine::Ref<CookerZone> cookerZone;
    IngredientSO* ingredient = nullptr;

private:
    engine::Routine NewIngredientRoutine();

    engine::Subscription newIngredientSubscription;
};
