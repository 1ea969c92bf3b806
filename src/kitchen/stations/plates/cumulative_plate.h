#pragma once
// A stack of ready portions of one ingredient: the zone refills it when that ingredient is delivered to the zone
// (each refill fills up to the tool's quantity of empty slots), and each tap moves one portion, from the top slot
// down, onto a plate of the zone. Stacks stay tappable while the zone is blocked.
//
// What a player reads: Quantity (portions the latest refill added minus portions taken since), FullSlots.

#include <vector>

#include "kitchen/stations/kitchen_element.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

class IngredientSO;
class KitchenElementLevel;
class UpgradableSO;
class Zone;

namespace engine {
class Animator;
}

class CumulativePlate : public KitchenElement {
public:
    // A portion was moved onto a plate.
    static engine::StaticEvent<> OnCumulativePlate;

    // Scene.
    bool forceOne = false;                                           // each refill adds a single portion
    std::vector<engine::Ref<KitchenElementLevel>> plateIngredients;  // the slots; full while shown

    IngredientSO* Ingredient() const { return ingredient; }
    int Quantity() const { return quantity; }
    int FullSlots() const;

    // Set-up at level start; a locked ingredient hides the stack for the level.
    virtual void InitCumulativePlate(Zone* stackZone, UpgradableSO* tool, IngredientSO* stackIngredient);
    // The refill; always true.
    virtual bool AddIngredient();
    // The tap's effect: the top full slot's portion onto a plate of the zone, else the refusal animation.
    void AddIngredientToPlate();
    engine::Node* GetIngredient(const IngredientSO* wanted) const;

    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    bool SlotFull(size_t slot) const;
    void SetSlot(size_t slot, bool full);
    void ClearCumulativePlate();
    int Limit() const;

    engine::Ref<engine::Animator> animator;
    IngredientSO* ingredient = nullptr;
    UpgradableSO* cookerData = nullptr;
    engine::Ref<Zone> zone;
    int quantity = 0;
};
