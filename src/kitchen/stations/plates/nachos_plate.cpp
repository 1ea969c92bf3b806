// Portions on a nachos plate.
#include "kitchen/stations/plates/nachos_plate.h"

#include <algorithm>

#include "data/content/tool_so.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/node.h"

// Counts portions apart from plateElements, which holds just the fixed variant for matching
// orders. Batches raise currentQuantity, sales lower it, and UpdateNachos must follow each change
// to keep the pictures right. The variant is reset first because the base set-up already calls
// this class's ClearPlate, which would put an old variant back; the last ClearPlate then adds the
// new one.
void NachosPlate::InitPlate(PlateDataSO* dish, int index) {
    variant = nullptr;
    Plate::InitPlate(dish);
    if (dish && index >= 0 && index < static_cast<int>(dish->ingredients.size())) variant = dish->ingredients[index];
    ClearPlate();
}

void NachosPlate::UpdateNachos() {
    for (size_t j = 0; j < nachos.size(); ++j) {
        if (nachos[j]) nachos[j]->SetActive(static_cast<int>(j) < currentQuantity);
    }
}

bool NachosPlate::AddIngredient(IngredientSO* /*ingredient*/) {
    if (currentQuantity > kMaxPortions - 1) return false;
    int batch = plateData && plateData->plateTool ? plateData->plateTool->GetUpgradableQuantity() : 0;
    // With batches of 2 the count goes 0, 2, 3: the surplus portion is dropped, and the next batch
    // is refused.
    currentQuantity = std::min(currentQuantity + batch, kMaxPortions);
    UpdateNachos();
    return true;
}

void NachosPlate::SellPlate() {
    // The variant stays listed at zero portions, so without this check an empty plate would still
    // be offered to customers.
    if (currentQuantity <= 0) return;
    CustomerMenuPlate* served = OfferToCustomers();
    if (!served) return;
    MovePlate(served);
    --currentQuantity;
    UpdateNachos();
}

void NachosPlate::ClearPlate() {
    Plate::ClearPlate();
    // Emptying the list alone would leave a plate that matches no order and can never be thrown away again.
    if (variant) plateElements.push_back(variant);
    currentQuantity = 0;
    UpdateNachos();
}

void NachosPlate::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement) return;
    // Tests the count because IsPlateFree is false while the variant is listed. If the plate is
    // emptied here, SellPlate finds no portions and returns.
    if (plateData && !plateData->CantGarbage() && currentQuantity > 0) CheckGarbagePlate();
    SellPlate();
    if (StationSounds::InterfaceExists()) StationSounds::Play(StationSound::Touch);
}
