// Taco stacks of meat.
#include "kitchen/stations/zones/taco_zone.h"

#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"

namespace {
// Sets up all stacks with the same first tool and first ingredient, and refills only stack 0 when
// that ingredient is delivered. At returns null past the end of a list, so an empty list gives the
// stacks null.
template <class T>
T* At(const std::vector<T*>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
}  // namespace

void TacoZone::InitCumulativePlateZone(ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return;
    for (auto& stack : cumulativePlates) {
        if (stack) stack->InitCumulativePlate(this, At(zoneData->tools, 0), At(zoneData->plate->ingredients, 0));
    }
}

bool TacoZone::AddIngredientToPlate(IngredientSO* ingredient) {
    if (plateData && ingredient && ingredient == At(plateData->ingredients, 0)) {
        if (!cumulativePlates.empty() && cumulativePlates.front()) cumulativePlates.front()->AddIngredient();
        // Counts as taken whatever the stack answered, so the first ingredient does not fall
        // through to the plates.
        return true;
    }
    return TryShownPlates(ingredient);
}
