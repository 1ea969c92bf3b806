#pragma once
// A group of cookers of one tool inside a zone: set up from the tool's upgrade level (as many cookers shown as its
// quantity, a padlock where each further cooker would stand; the whole group hidden while the tool is locked),
// and the place cooker buttons hand their ingredient to: the first shown idle cooker takes it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class Cooker;
class IngredientSO;
class PlateDataSO;
class UpgradableSO;
class Zone;

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class CookerZone : public engine::Component {
public:
    // Scene.
    std::vector<engine::Ref<Cooker>> cookers;
    std::vector<engine::Ref<engine::Node>> padlocks;  // padlock i stands where cooker i would be

    const std::vector<engine::Ref<Cooker>>& Cookers() const { return cookers; }

    // Set-up at level start with the zone, the tool and the dish.
    virtual void InitCookerZone(Zone* zone, UpgradableSO* tool, PlateDataSO* dish);
    // A cooker button's tap: the ingredient into the first shown idle cooker that accepts it.
    virtual bool ClickIngredient(IngredientSO* ingredient);

    bool EnableCooker(IngredientSO* ingredient);
    // The first shown cooker holding nothing, or null.
    Cooker* GetFreeCooker() const;
    // The first shown idle cooker, started with the ingredient (whatever it answers), or null.
    Cooker* GetEnableCooker(IngredientSO* ingredient);
    int GetFirstFreeCooker() const { return -1; }
    void BlockCookerZone();
    void UnblockCookerZone();
    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable);
    Cooker* GetCooker(const std::vector<IngredientSO*>& orderIngredients);
    // Some shown cooker does not hold a burnt product.
    bool CanCook() const;
    // The shown cookers, in order.
    std::vector<Cooker*> ShownCookers() const;

protected:
    // Every cooker set up, the first tool-quantity of them shown, padlocks for the rest.
    void ShowCookers(Zone* zone, UpgradableSO* tool, PlateDataSO* dish);
};
