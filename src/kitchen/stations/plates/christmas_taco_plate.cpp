// The Christmas taco plate's base layer.
#include "kitchen/stations/plates/christmas_taco_plate.h"

#include "data/content/ingredient_so.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "platform/engine/node.h"

// Hides picture slot 1 when the ingredient with index 0 arrives, then leaves the rest to the base.
// Only the picture goes: plateElements keeps its entries, so order matching is unaffected.
bool ChristmasTacoPlate::AddIngredient(IngredientSO* ingredient) {
    if (ingredient && ingredient->upgradableIndex == 0 && ingredients.size() > 1 && ingredients[1]) {
        ingredients[1]->GetNode()->SetActive(false);
    }
    return Plate::AddIngredient(ingredient);
}
