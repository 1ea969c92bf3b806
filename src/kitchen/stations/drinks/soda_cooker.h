#pragma once
// A soda machine: fills a drink with the drink sounds; a soda never burns and does not count as a finished
// product for the level.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class SodaCooker : public Cooker {
public:
    // Scene: picture sets by the drink's level (entry level - 1), and the jet.
    std::vector<engine::Ref<KitchenElementLevel>> ingredientKitchenElementLevel;
    engine::Ref<KitchenElementLevel> sodaJet;

    void PlayFryingSfx() override;
    void PlayCookedSfx() override;
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
    void OnCooktimerFinished() override;
};
