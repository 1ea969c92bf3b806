#pragma once
// A cooker built of several pieces, each following the tool's level.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class CookerWithParts : public Cooker {
public:
    // Scene.
    std::vector<engine::Ref<KitchenElementLevel>> cookerParts;

    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
};
