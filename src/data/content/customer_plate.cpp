// Prices of order lines and matching of served plates.
#include "data/content/customer_plate.h"

#include <algorithm>

#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "platform/device/log.h"

CustomerPlate::CustomerPlate(::PlateType type, std::vector<IngredientSO*> ingredients)
    : plateType(type), plateIngredients(std::move(ingredients)) {
    SetPlatePrice();
}

// Starts from zero, so calling it again reprices the line at the current levels instead of adding
// to the old price. With tips {3, 5} and {2, 4}, both at level 1, the price is 9 and the base
// price 5.
void CustomerPlate::SetPlatePrice() {
    platePrice = 0;
    basePlatePrice = 0;
    for (const IngredientSO* ingredient : plateIngredients) {
        if (!ingredient) continue;
        const auto& tips = ingredient->tipsAmount;
        int level = ingredient->GetUpgradableLevel();
        if (level >= 0 && level < static_cast<int>(tips.size())) {
            platePrice += tips[level];
        } else {
            // An ingredient without a tip for its level adds nothing to the price, but its level 0
            // tip still counts in the base price.
            Log::Warning("CustomerPlate: " + ingredient->AssetName() + " has no tip for level " +
                         std::to_string(level));
        }
        if (!tips.empty()) basePlatePrice += tips[0];
    }
}

bool CustomerPlate::CompareDish(const PlateDataSO* dish, const std::vector<IngredientSO*>& elements) const {
    // A line without ingredients matches no plate, not even an empty one.
    if (plateIngredients.empty() || !dish || dish->plateType != plateType) return false;
    if (elements.size() != plateIngredients.size()) return false;
    return std::all_of(plateIngredients.begin(), plateIngredients.end(), [&](const IngredientSO* ingredient) {
        // Ingredients are compared by address, which works because each asset is one object shared
        // through the content database.
        return std::find(elements.begin(), elements.end(), ingredient) != elements.end();
    });
}

std::string CustomerPlate::ToString() const {
    std::string text = "PlateType: " + PlateTypeName(plateType) + " Ingredients: ";
    for (const IngredientSO* ingredient : plateIngredients) {
        text += (ingredient ? ingredient->AssetName() + " (" + ingredient->Kind() + ")" : std::string("null")) + ", ";
    }
    return text + " price: " + std::to_string(platePrice);
}
