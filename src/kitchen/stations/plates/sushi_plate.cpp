// Rolls and toppings on the sushi board.
#include "kitchen/stations/plates/sushi_plate.h"

#include <algorithm>

#include "data/content/ingredient_so.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_sounds.h"
#include "platform/engine/node.h"

// Sorts an ingredient by its upgradable index: a multiple of kRowSize is a roll, anything else a
// topping. Both paths record the ingredient in plateElements and show its picture, and the trigger
// and sound follow only when one of them accepted it. Which rows are open is read back from the
// pictures' active state, so showing or hiding a picture changes where the next topping lands.
bool SushiPlate::AddIngredient(IngredientSO* ingredient) {
    if (!plateData || !ingredient || ingredient->upgradableIndex < 0) return false;
    int index = ingredient->upgradableIndex;
    bool added = index % kRowSize == 0 ? AddRoll(ingredient) : AddTopping(index);
    if (!added) return false;
    FireTrigger("AddElement");
    StationSounds::Play(StationSound::Food2Dish);
    return true;
}

bool SushiPlate::AddRoll(IngredientSO* roll) {
    // Compares pointers, so the same roll asset is refused a second time while it is among the
    // plate's elements.
    if (std::find(plateElements.begin(), plateElements.end(), roll) != plateElements.end()) return false;
    plateElements.push_back(roll);
    ShowIngredient(roll, true);
    return true;
}

bool SushiPlate::AddTopping(int toppingIndex) {
    const int pictures = static_cast<int>(ingredients.size());
    // Topping buttons carry the first row's toppings: the topping goes to the first open row.
    for (int row = 0; toppingIndex + kRowSize * row < pictures; ++row) {
        int roll = kRowSize * row;
        if (!PictureShown(roll)) continue;
        // One topping of whichever kind closes a row. With pictures 0, 1 and 4 shown, topping 2
        // passes row 0 and lands on 4 + 2 = 6.
        if (PictureShown(roll + 1) || PictureShown(roll + 2) || PictureShown(roll + 3)) continue;
        int target = roll + toppingIndex;
        const auto& dishIngredients = plateData->ingredients;
        IngredientSO* topping = target < static_cast<int>(dishIngredients.size()) ? dishIngredients[target] : nullptr;
        // A dish list shorter than the pictures, or with an empty entry, ends the search here;
        // later rows are not tried.
        if (!topping) return false;
        plateElements.push_back(topping);
        ShowIngredient(topping, true);
        return true;
    }
    return false;
}

bool SushiPlate::PictureShown(int index) const {
    return index >= 0 && index < static_cast<int>(ingredients.size()) && ingredients[index] &&
           ingredients[index]->GetNode()->ActiveSelf();
}
