// Sashimi stacks, one per ingredient.
#include "kitchen/stations/zones/sashimi_zone.h"

#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"

namespace {
// Gives each stack the tool and ingredient at its own position, with null past the end of a list,
// and routes deliveries by the ingredient's upgradableIndex.
template <class T>
T* At(const std::vector<T*>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
}  // namespace

void SashimiZone::InitCumulativePlateZone(ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return;
    for (size_t i = 0; i < cumulativePlates.size(); ++i) {
        if (!cumulativePlates[i]) continue;
        cumulativePlates[i]->InitCumulativePlate(this, At(zoneData->tools, i), At(zoneData->plate->ingredients, i));
    }
}

bool SashimiZone::AddIngredientToPlate(IngredientSO* ingredient) {
    // Set-up goes by position in the dish's list and delivery by upgradableIndex, so the two must
    // agree for an ingredient to reach its own stack. With 3 stacks, index 2 goes to stack 2,
    // while index 3 or a null ingredient goes on to the plates.
    int index = ingredient ? ingredient->upgradableIndex : -1;
    if (index >= 0 && index < static_cast<int>(cumulativePlates.size())) {
        if (cumulativePlates[index]) cumulativePlates[index]->AddIngredient();
        return true;
    }
    return TryShownPlates(ingredient);
}
