// The drink zone's blender.
#include "kitchen/stations/drinks/drink_cooker_one_blender.h"

#include "data/content/ingredient_so.h"
#include "kitchen/stations/station_sounds.h"

// Gives the base cooker a filling sound, a picture set chosen by tool level, and a finish handler
// that lists its own steps instead of calling the base one.
void DrinkCookerOneBlender::PlayFryingSfx() {
    StationSounds::Play(StationSound::DrinkFilling);
}

void DrinkCookerOneBlender::InitCooker(Zone* zone, UpgradableSO* tool,
                                       const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    if (ingredientKitchenElementLevel.empty() || !tool) return;
    // Used directly as the entry, so level 0 picks the first set. A level outside the list shows
    // none.
    int level = tool->GetUpgradableLevel();
    if (level < 0 || level >= static_cast<int>(ingredientKitchenElementLevel.size())) return;
    ShowLevel(ingredientKitchenElementLevel[level],
              ingredientsUpgradable.empty() ? nullptr : ingredientsUpgradable.front());
}

void DrinkCookerOneBlender::OnCooktimerFinished() {
    MarkCooked();
    ShowCookedState();
    StartOvercookOrMarker();
    ReleaseIfAutomatic();
}
