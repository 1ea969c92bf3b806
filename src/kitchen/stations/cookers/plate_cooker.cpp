// The oven of cookable plates.
#include "kitchen/stations/cookers/plate_cooker.h"

#include "kitchen/stations/plates/cookable_plate.h"

// Keeps the linked plate in step with the base cooker: start, finish and overcook each drive both.
// On the two timer events the base handler runs before the plate's. Without a linked plate the
// cooker still runs, but GetCooker returns null.
void PlateCooker::AddPlate(::CookablePlate* source) {
    if (cookablePlate) cookablePlate->StartCookingPlate(source, this);
    StartCookTimer(nullptr);
}

Cooker* PlateCooker::GetCooker(const std::vector<IngredientSO*>& orderIngredients) {
    return cookablePlate && cookablePlate->GetCooker(orderIngredients) ? this : nullptr;
}

void PlateCooker::OnCooktimerFinished() {
    Cooker::OnCooktimerFinished();
    if (cookablePlate) cookablePlate->FinishCookingPlate();
}

void PlateCooker::OnOvercooktimerFinished() {
    Cooker::OnOvercooktimerFinished();
    if (cookablePlate) cookablePlate->FinishOvercookedPlate();
}
