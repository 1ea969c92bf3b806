#pragma once
// The pozole's meat pot: it shows as many pieces of meat while cooking as its tool's quantity.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class PozoleMeatCooker : public Cooker {
public:
    // Scene: the meat pictures, at the dish's second ingredient's level.
    std::vector<engine::Ref<KitchenElementLevel>> meat;

    void ClearCooker() override;
    void StartCookTimer(IngredientSO* ingredient) override;
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;

private:
    UpgradableSO* meatTool = nullptr;
};
