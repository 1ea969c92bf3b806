// Plates cooked whole: the raw plate's tap, the oven's plate states and clearing.
#include "kitchen/stations/plates/cookable_plate.h"

#include <algorithm>

#include "kitchen/stations/zones/cookable_plate_zone.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/cookers/plate_cooker.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"
#include "platform/engine/sprite_renderer.h"

// Drives a plate through raw, cooking, cooked and overcooked, with plateState deciding what a tap
// does. A tap on a ready raw plate passes it to the zone, and the plate is emptied only if the
// zone accepts. On the oven's side, StartCookingPlate takes over the contents and the two Finish
// methods change state and sprite.
engine::StaticEvent<> CookablePlate::OnCookPlate;

void CookablePlate::StartCookingPlate(CookablePlate* source, PlateCooker* oven) {
    plateCooker = oven;
    plateState = PlateState::Cooking;
    if (!source) return;
    // Iterates over a copy, so the loop doesn't depend on the source's list staying unchanged
    // while ingredients are added.
    std::vector<IngredientSO*> copied = source->PlateElements();
    for (IngredientSO* ingredient : copied) AddIngredient(ingredient);
}

void CookablePlate::FinishCookingPlate() {
    plateState = PlateState::Cooked;
    ShowBase(cooked);
    // Only the second ingredient's picture is hidden; the ingredient stays in plateElements and
    // still counts for orders.
    if (ingredients.size() > 1 && ingredients[1]) ingredients[1]->GetNode()->SetActive(false);
}

void CookablePlate::FinishOvercookedPlate() {
    plateState = PlateState::Overcooked;
    ShowBase(overcooked);
}

void CookablePlate::SetZone(CookablePlateZone* plateZone) {
    zone = plateZone;
}

// Tests order within plate, the reverse of Plate::GetPlate: a plate with A and B satisfies an
// order for A alone. An empty order gives true.
bool CookablePlate::GetCooker(const std::vector<IngredientSO*>& orderIngredients) const {
    return std::all_of(orderIngredients.begin(), orderIngredients.end(), [this](const IngredientSO* ingredient) {
        return std::find(plateElements.begin(), plateElements.end(), ingredient) != plateElements.end();
    });
}

void CookablePlate::ClearPlate() {
    Plate::ClearPlate();
    plateState = PlateState::Raw;
    if (PlateCooker* oven = plateCooker.Get()) {
        // The link is dropped before the oven is told, so a ClearPlate called back from
        // ClearCooker would find no oven and not loop.
        plateCooker = nullptr;
        oven->ClearCooker();
    }
    ShowBase(raw);
}

void CookablePlate::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (blockElement) return;
    // Runs before the switch, which then reads the new state: a cooked plate thrown away here is
    // already Raw and empty, so it is neither sold nor cooked.
    if (plateData && !plateData->CantGarbage() && plateState != PlateState::Cooking) CheckGarbagePlate();
    switch (plateState) {
        case PlateState::Cooked:
            SellPlate();
            break;
        case PlateState::Raw: {
            const auto& dish = plateData ? plateData->ingredients : std::vector<IngredientSO*>{};
            auto holds = [this](const IngredientSO* ingredient) {
                return ingredient &&
                       std::find(plateElements.begin(), plateElements.end(), ingredient) != plateElements.end();
            };
            bool ready = dish.size() >= 2 && holds(dish[0]) && holds(dish[1]);
            if (ready && zone && zone->CookPlate(this)) {
                if (OnCookPlate.HasListeners()) OnCookPlate.Raise();
                // Must follow CookPlate, which is given this plate and needs its contents still in
                // place.
                ClearPlate();
            }
            break;
        }
        case PlateState::Cooking:
        case PlateState::Overcooked:
            break;
    }
}

void CookablePlate::ShowBase(const std::string& sprite) {
    if (plateBase) plateBase->sprite = sprite;
}
