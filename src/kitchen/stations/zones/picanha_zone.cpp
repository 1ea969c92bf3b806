// Picanha stacks and plates.
#include "kitchen/stations/zones/picanha_zone.h"

#include <vector>

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "kitchen/stations/plates/cumulative_plate.h"
#include "data/content/plate_data_so.h"
#include "data/content/zone_data_so.h"

namespace {
// Pairs each stack with the second tool and the ingredient at its own position, and sends
// deliveries of the first ingredient to stack 0 alone. At turns a position past the end of a list
// into null, so a short definition still sets up its stacks.
template <class T>
T* At(const std::vector<T*>& list, size_t i) {
    return i < list.size() ? list[i] : nullptr;
}
}  // namespace

void PicanhaZone::InitCumulativePlateZone(ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return;
    for (size_t i = 0; i < cumulativePlates.size(); ++i) {
        if (!cumulativePlates[i]) continue;
        cumulativePlates[i]->InitCumulativePlate(this, At(zoneData->tools, 1), At(zoneData->plate->ingredients, i));
    }
}

bool PicanhaZone::AddIngredientToPlate(IngredientSO* ingredient) {
    if (plateData && ingredient && ingredient == At(plateData->ingredients, 0)) {
        // The stack's own answer is passed back, so a refusal or a missing first stack returns
        // false, and the plates are not tried.
        return !cumulativePlates.empty() && cumulativePlates.front() && cumulativePlates.front()->AddIngredient();
    }
    return TryShownPlates(ingredient);
}
