#pragma once
// The one blender of a drink zone: it makes the zone's drink and hands it to the zone's plates; it never burns
// anything on its own and does not count as a finished product for the level.

#include <vector>

#include "kitchen/stations/cookers/cooker.h"

class DrinkCookerOneBlender : public Cooker {
public:
    // Scene: one picture set per tool level; the one at the tool's level follows the drink's level.
    std::vector<engine::Ref<KitchenElementLevel>> ingredientKitchenElementLevel;

    void PlayFryingSfx() override;
    void InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) override;
    void OnCooktimerFinished() override;
};
