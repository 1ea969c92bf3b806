// Portion stacks: refills and taps.
#include "kitchen/stations/plates/cumulative_plate.h"

#include "data/content/ingredient_so.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/animator.h"
#include "platform/engine/node.h"

// Keeps a row of portion slots whose visibility is the stock itself, next to a separate quantity
// counter. A refill shows empty slots from the first upwards, while a tap searches from the last
// downwards and hides a slot once the zone has placed its portion. Lessons and hints go by
// quantity, not by the visible slots.
engine::StaticEvent<> CumulativePlate::OnCumulativePlate;

void CumulativePlate::InitCumulativePlate(Zone* stackZone, UpgradableSO* tool, IngredientSO* stackIngredient) {
    // A locked ingredient returns before any field is set, so the stack keeps no zone or
    // ingredient to work with.
    if (!stackIngredient || stackIngredient->GetUpgradableLevel() < 0) {
        GetNode()->SetActive(false);
        return;
    }
    zone = stackZone;
    cookerData = tool;
    ingredient = stackIngredient;
    animator = GetComponent<engine::Animator>();
    for (auto& slot : plateIngredients) {
        if (slot) slot->InitElementLevel(ingredient);
    }
    ClearCumulativePlate();
}

void CumulativePlate::ClearCumulativePlate() {
    for (size_t i = 0; i < plateIngredients.size(); ++i) SetSlot(i, false);
}

// forceOne wins over the tool's quantity; without a tool the limit is 0 and a refill adds nothing.
int CumulativePlate::Limit() const {
    if (forceOne) return 1;
    return cookerData ? cookerData->GetUpgradableQuantity() : 0;
}

bool CumulativePlate::AddIngredient() {
    // The limit applies to this refill, not to the whole stack. With four slots, one still full
    // and a limit of 2, two more are filled: quantity is 2 while FullSlots gives 3.
    quantity = 0;
    int limit = Limit();
    for (size_t i = 0; i < plateIngredients.size(); ++i) {
        if (!SlotFull(i) && quantity < limit) {
            SetSlot(i, true);
            ++quantity;
        }
    }
    return true;
}

void CumulativePlate::AddIngredientToPlate() {
    // The decrement sits in the condition because size_t can't go below zero; the body sees the
    // last index down to 0.
    for (size_t i = plateIngredients.size(); i-- > 0;) {
        // The zone is asked before the slot is emptied, so a refusal loses no portion. The loop
        // then asks again for the next full slot, and the refusal animation plays only when none
        // was placed.
        if (SlotFull(i) && zone && zone->AddIngredientFromCumulativePlateToPlate(ingredient)) {
            SetSlot(i, false);
            --quantity;
            OnCumulativePlate.Raise();
            return;
        }
    }
    if (animator && animator->HasParameter("AddElement")) animator->SetTrigger("AddElement");
}

void CumulativePlate::OnPointerDown(engine::PointerEventData& /*data*/) {
    KitchenElementClicked();
    AddIngredientToPlate();
}

engine::RectTransform* CumulativePlate::UnblockKitchenElement(const UpgradableSO* upgradable,
                                                              RestaurantStepType /*step*/) {
    if (!IsShown() || !upgradable || upgradable != ingredient || quantity <= 0) return nullptr;
    blockElement = false;
    return interfaceRect.Get();
}

engine::Node* CumulativePlate::GetIngredient(const IngredientSO* wanted) const {
    if (!IsShown() || !wanted || wanted != ingredient || quantity <= 0) return nullptr;
    return InterfaceNode();
}

int CumulativePlate::FullSlots() const {
    int full = 0;
    for (size_t i = 0; i < plateIngredients.size(); ++i) full += SlotFull(i) ? 1 : 0;
    return full;
}

bool CumulativePlate::SlotFull(size_t slot) const {
    // Reads the slot's own active flag, so hiding a parent node doesn't make a full slot count as
    // empty.
    return slot < plateIngredients.size() && plateIngredients[slot] && plateIngredients[slot]->GetNode()->ActiveSelf();
}

void CumulativePlate::SetSlot(size_t slot, bool full) {
    if (slot < plateIngredients.size() && plateIngredients[slot]) plateIngredients[slot]->GetNode()->SetActive(full);
}
