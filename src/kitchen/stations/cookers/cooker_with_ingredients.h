#pragma once
// A cooker that cooks any ingredient of its dish and shows a cooking, cooked and burnt picture per ingredient
// (entry i for the dish's ingredient i) instead of one picture per state.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class CookerWithIngredients : public Cooker {
public:
    // Scene: one entry per ingredient of the dish, in the dish's order.
    std::vector<engine::Ref<KitchenElementLevel>> cookingCookerIngredients;
    std::vector<engine::Ref<KitchenElementLevel>> cookedCookerIngredients;
    std::vector<engine::Ref<KitchenElementLevel>> burnCookerIngredients;

    void ClearCooker() override;
    void StartCookTimer(IngredientSO* ingredient) override;
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
    void OnCooktimerFinished() override;
    void OnOvercooktimerFinished() override;

private:
    // Hides every entry of the list, then shows the one of the current ingredient when asked.
    void ShowOnly(std::vector<engine::Ref<KitchenElementLevel>>& pictures, bool showCurrent);
};
