// The burger plate's growing top bun.
#include "kitchen/stations/plates/burgers_plate.h"

#include "data/content/ingredient_so.h"
#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_transform.h"

// Keeps the top bun's position in step with the accepted layers. Awake records the resting place,
// AddIngredient adds one offset per accepted layer, and ClearPlate restores the record. Awake has
// to come before the first ClearPlate, which already happens inside InitPlate, or the bun would be
// placed at an unrecorded position.
void BurgersPlate::Awake() {
    if (topBun) bunOrigPos = topBun->AnchoredPosition();
}

bool BurgersPlate::AddIngredient(IngredientSO* ingredient) {
    if (!plateData || !ingredient || !plateData->AddIngredientToPlate(ingredient, plateElements)) return false;
    ShowIngredient(ingredient, true);
    // Reached only after the dish accepted the ingredient, so a refused one never lifts the bun.
    // An index outside the four cases moves nothing.
    switch (static_cast<BurgersIngredients>(ingredient->upgradableIndex)) {
        case BurgersIngredients::Meat:
            MoveTopBun(meat);
            break;
        case BurgersIngredients::Buns:
            // The top bun stays where it is: only the bottom half appears.
            if (bottomBun) bottomBun->SetActive(true);
            break;
        case BurgersIngredients::Cheese:
            MoveTopBun(cheese);
            break;
        case BurgersIngredients::Salad:
            MoveTopBun(salad);
            break;
        default:
            break;
    }
    FireTrigger("AddElement");
    StationSounds::Play(StationSound::Food2Dish);
    return true;
}

void BurgersPlate::ClearPlate() {
    Plate::ClearPlate();
    if (topBun) topBun->SetAnchoredPosition(bunOrigPos);
    if (bottomBun) bottomBun->SetActive(false);
}

// Works from the current position: offsets of (0, 10) and then (0, 4) leave the bun 14 above its
// resting place.
void BurgersPlate::MoveTopBun(engine::Vec2 offset) {
    if (!topBun) return;
    topBun->SetAnchoredPosition(topBun->AnchoredPosition() + offset);
}
