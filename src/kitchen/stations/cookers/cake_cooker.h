#pragma once
// A silent cooker of cakes whose extra pictures follow the tool's level.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class CakeCooker : public Cooker {
public:
    // Scene.
    std::vector<engine::Ref<KitchenElementLevel>> toolKitchenElementLevel;

    void PlayFryingSfx() override {}
    void PlayCookedSfx() override {}
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
};
