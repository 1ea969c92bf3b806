// Combinations and assembly of a drink.
#include "data/content/drink_plate_data_so.h"

#include "data/content/content_reader.h"
#include "data/content/tool_so.h"

// Defines a drink as a plate with one ingredient, accepted once and refused afterwards, and checks
// that the plate tool's refill times cover its levels.
const std::vector<std::string>& DrinkPlateDataSO::IngredientNames() const {
    return ::IngredientNames<DrinkIngredients>();
}

void DrinkPlateDataSO::GeneratePlateCombinations() {
    AddPlateCombination({static_cast<int>(DrinkIngredients::Drink)});
}

bool DrinkPlateDataSO::AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const {
    constexpr int kDrink = static_cast<int>(DrinkIngredients::Drink);
    if (IndexOf(ingredient) != kDrink || Holds(plate, kDrink)) return false;
    plate.push_back(ingredient);
    return true;
}

void DrinkPlateDataSO::Check(ContentChecker& c) const {
    PlateDataSO::Check(c);
    if (plateTool) {
        // The starting level has no cost entry, so levels outnumber costs by one: three
        // levelUpCosts make four levels and need at least four timeAmount entries. Extra entries
        // pass.
        size_t needed = plateTool->levelUpCosts.size() + 1;
        c.Require(plateTool->timeAmount.size() >= needed, "plateTool",
                  plateTool->AssetName() +
                      ".timeAmount (the refill time) needs one entry per level (levelUpCosts + 1 = " +
                      std::to_string(needed) + ")");
    }
}
