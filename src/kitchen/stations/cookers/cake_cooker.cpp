// The cake cooker's set-up.
#include "kitchen/stations/cookers/cake_cooker.h"

// Runs the base set-up, then sets the extra pictures by the tool, not by an ingredient.
void CakeCooker::InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    for (auto& picture : toolKitchenElementLevel) ShowLevel(picture, tool);
}
