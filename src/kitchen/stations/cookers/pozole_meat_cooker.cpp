// The pozole meat pot's pictures.
#include "kitchen/stations/cookers/pozole_meat_cooker.h"

#include "data/content/ingredient_so.h"

// Shows part of a row of meat pictures during a cook. InitCooker stores the tool, StartCookTimer
// asks it for its quantity at that moment, and ClearCooker hides every piece.
void PozoleMeatCooker::ClearCooker() {
    Cooker::ClearCooker();
    for (auto& piece : meat) Show(piece, false);
}

void PozoleMeatCooker::StartCookTimer(IngredientSO* ingredient) {
    Cooker::StartCookTimer(ingredient);
    int pieces = meatTool ? meatTool->GetUpgradableQuantity() : 0;
    // Bounded by both numbers: quantity 3 with 2 pictures shows 2, and no tool shows none.
    for (int i = 0; i < pieces && i < static_cast<int>(meat.size()); ++i) Show(meat[i], true);
}

void PozoleMeatCooker::InitCooker(Zone* zone, UpgradableSO* tool,
                                  const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    meatTool = tool;
    const IngredientSO* second = ingredientsUpgradable.size() > 1 ? ingredientsUpgradable[1] : nullptr;
    for (auto& piece : meat) ShowLevel(piece, second);
}
