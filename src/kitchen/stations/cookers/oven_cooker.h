#pragma once
// An oven: its door pictures show it empty or cooking, it starts with the oven sound and cooks silently.

#include "kitchen/stations/cookers/cooker.h"

class OvenCooker : public Cooker {
public:
    // Scene: both at the tool's level.
    engine::Ref<KitchenElementLevel> emptyOven;
    engine::Ref<KitchenElementLevel> cookingOven;

    void ClearCooker() override;
    void StartCookTimer(IngredientSO* ingredient) override;
    void PlayFryingSfx() override;
    void PlayCookedSfx() override {}
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
};
