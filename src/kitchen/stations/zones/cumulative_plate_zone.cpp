// Stack zones: refills and portions onto plates.
#include "kitchen/stations/zones/cumulative_plate_zone.h"

#include "data/content/tool_so.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"

// Sets up a zone whose plates are fed from portion stacks and routes ingredients between them. A
// delivery of the dish's first ingredient ends in the stacks, while other ingredients, and
// portions coming out of a stack, go to the shown plates. The base set-up runs first and settles
// plateData, which stays null for a locked zone. The stack step is virtual, so a derived zone can
// pair its stacks with other tools and ingredients.
void CumulativePlateZone::InitZone(ZoneDataSO* zoneData) {
    Zone::InitZone(zoneData);
    InitCumulativePlateZone(zoneData);
}

void CumulativePlateZone::InitCumulativePlateZone(ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return;
    ToolSO* tool = zoneData->tools.empty() ? nullptr : zoneData->tools.front();
    const auto& dishIngredients = zoneData->plate->ingredients;
    for (size_t i = 0; i < cumulativePlates.size(); ++i) {
        if (!cumulativePlates[i]) continue;
        // A stack past the end of the dish's list is still set up, with a null ingredient: with 2
        // ingredients, stack 2 gets null.
        IngredientSO* ingredient = i < dishIngredients.size() ? dishIngredients[i] : nullptr;
        cumulativePlates[i]->InitCumulativePlate(this, tool, ingredient);
    }
}

bool CumulativePlateZone::AddIngredientToPlate(IngredientSO* ingredient) {
    if (plateData && !plateData->ingredients.empty() && ingredient == plateData->ingredients.front()) {
        for (auto& stack : cumulativePlates) {
            if (stack) stack->AddIngredient();
        }
        return true;
    }
    return TryShownPlates(ingredient);
}

bool CumulativePlateZone::AddIngredientFromCumulativePlateToPlate(IngredientSO* ingredient) {
    // Goes straight to the plates: through AddIngredientToPlate a portion of the first ingredient
    // would refill the stacks instead of landing on a plate.
    return TryShownPlates(ingredient);
}

engine::RectTransform* CumulativePlateZone::UnblockKitchenElement(const UpgradableSO* upgradable,
                                                                  RestaurantStepType step) {
    for (auto& stack : cumulativePlates) {
        if (!stack) continue;
        if (auto* rect = stack->UnblockKitchenElement(upgradable, step)) return rect;
    }
    return Zone::UnblockKitchenElement(upgradable, step);
}

engine::Node* CumulativePlateZone::GetIngredient(const IngredientSO* ingredient) {
    for (auto& stack : cumulativePlates) {
        if (engine::Node* node = stack ? stack->GetIngredient(ingredient) : nullptr) return node;
    }
    return Zone::GetIngredient(ingredient);
}
