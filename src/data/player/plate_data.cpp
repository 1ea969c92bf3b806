// Dish upgrade levels.
#include "data/player/plate_data.h"

#include "data/content/ingredient_so.h"
#include "data/save/serializable_progress_data.h"
#include "data/content/plate_data_so.h"
#include "platform/device/log.h"

// Keeps a dish's upgrade levels in a list matched to the definition by position alone. A stored
// list is taken over at whatever length it has, so UpdatePlate must run before newer ingredients
// can be read or set.
PlateData::PlateData(const PlateDataSO* definition) {
    if (definition) ingredients.assign(definition->ingredients.size(), 0);
}

PlateData::PlateData(const SerializablePlateData& stored) : tool(stored.t), ingredients(stored.i) {}

// Only grows the list: levels [2, 1] against four ingredients become [2, 1, 0, 0], and surplus
// levels are kept.
void PlateData::UpdatePlate(const PlateDataSO* definition) {
    if (!definition) return;
    while (ingredients.size() < definition->ingredients.size()) ingredients.push_back(0);
}

SerializablePlateData PlateData::Serialize() const {
    SerializablePlateData form;
    form.t = tool;
    form.i = ingredients;
    return form;
}

int PlateData::GetIngredientLevel(int ingredient) const {
    // The negative test matters because the index goes unchecked into the vector below.
    if (ingredient < 0 || ingredient >= static_cast<int>(ingredients.size())) {
        Log::Error("QUIBEX: ingredients count");
        return -1;
    }
    return ingredients[ingredient];
}

void PlateData::SetIngredientLevel(int ingredient, int level) {
    if (ingredient < 0 || ingredient >= static_cast<int>(ingredients.size())) {
        Log::Error("SetIngredientLevel count");
        return;
    }
    ingredients[ingredient] = level;
}
