#pragma once
// The station on which the player assembles one dish: each tap on an ingredient button or a cooked cooker of its
// zone tries to put one ingredient on it, under the dish's assembly rule. A tap offers the plate to the waiting
// customers; a second tap within the double-tap window throws its contents away, unless the dish forbids it or
// the plate has just been sold from.
//
// What a player reads: PlateData (the dish), PlateElements (what is on it, in the dish's order), IsPlateFree.

#include <string>
#include <vector>

#include "data/player/level_events.h"
#include "kitchen/stations/kitchen_element.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class CustomerMenuPlate;
class IngredientSO;
class KitchenElementLevel;
class PlateDataSO;

namespace engine {
class Animator;
}

class Plate : public KitchenElement {
public:
    // A plate's contents were thrown away; the plate's world position.
    static inline engine::StaticEvent<engine::Vec2>& OnPlateToGarbage = LevelEvents::OnPlateToGarbage;

    Plate();

    // Scene.
    engine::Ref<KitchenElementLevel> plate;  // the plate picture, at the dish's plate tool's level
    // One picture per ingredient of the dish, by the ingredient's position in the dish; shown while it is on.
    std::vector<engine::Ref<KitchenElementLevel>> ingredients;

    // State.
    float lastTimeSell = 0;   // game time of the last sale from this plate
    float lastTimeClick = 0;  // game time of the last tap that reached the throw-away check
    PlateDataSO* plateData = nullptr;
    std::vector<IngredientSO*> plateElements;  // in the order the dish keeps them

    PlateDataSO* PlateData() const { return plateData; }
    const std::vector<IngredientSO*>& PlateElements() const { return plateElements; }
    bool IsPlateFree() const { return plateElements.empty(); }

    // The second tap within the double-tap window, outside the block after a sale, empties the plate.
    virtual void CheckGarbagePlate();
    // Empties the plate and hides every ingredient picture.
    virtual void ClearPlate();
    // Offers the plate to the waiting customers; a sale flies its contents to the order and empties the plate.
    virtual void SellPlate();
    // Set-up by the zone at level start.
    virtual void InitPlate(PlateDataSO* dish);
    // Puts the ingredient on when the dish's rule takes it now; false (nothing changes) otherwise.
    virtual bool AddIngredient(IngredientSO* ingredient);

    // The hint's question: this plate, when shown and everything on it is in the order (an empty plate qualifies).
    Plate* GetPlate(const std::vector<IngredientSO*>& orderIngredients);
    Plate* GetPlate(const CustomerMenuPlate* icon);
    // "PlateType: Egg Ingredients: Egg (IngredientSO), " (diagnostics).
    std::string ToString() const;

    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    void OnPointerDown(engine::PointerEventData& data) override;

protected:
    // The order line a waiting customer takes the plate for; null when nobody does.
    CustomerMenuPlate* OfferToCustomers();
    // Flies a copy of the order icon with the plate's contents from the plate to the served icon.
    void MovePlate(CustomerMenuPlate* served);
    void ShowIngredient(const IngredientSO* ingredient, bool shown);
    void HideIngredientPictures();
    void FireTrigger(const char* trigger);
    void SubscribeNewTool();
    engine::Vec2 WorldPosition2D() const;

    engine::Ref<engine::Animator> animator;

private:
    void NewTool();
    engine::Routine NewToolRoutine();

    engine::Subscription newToolSubscription;
};
