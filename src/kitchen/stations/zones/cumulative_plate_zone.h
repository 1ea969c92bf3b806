#pragma once
// A zone with portion stacks: delivering the dish's first ingredient (from its cookers) refills every stack, and
// the stacks' taps move portions onto the zone's plates. Stacks answer the lessons' queries before the rest.

#include <vector>

#include "kitchen/stations/zones/zone.h"

class CumulativePlate;

class CumulativePlateZone : public Zone {
public:
    // Scene.
    std::vector<engine::Ref<CumulativePlate>> cumulativePlates;

    void InitZone(ZoneDataSO* zoneData) override;
    bool AddIngredientToPlate(IngredientSO* ingredient) override;
    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) override;
    engine::Node* GetIngredient(const IngredientSO* ingredient) override;
    bool AddIngredientFromCumulativePlateToPlate(IngredientSO* ingredient) override;
    // Stack i: the definition's first tool and the dish's ingredient i.
    virtual void InitCumulativePlateZone(ZoneDataSO* zoneData);
};
