// The pieces of a cooker with parts.
#include "kitchen/stations/cookers/cooker_with_parts.h"

void CookerWithParts::InitCooker(Zone* zone, UpgradableSO* tool,
                                 const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    for (auto& part : cookerParts) ShowLevel(part, tool);
}
