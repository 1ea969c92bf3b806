// The oven's door pictures and sounds.
#include "kitchen/stations/cookers/oven_cooker.h"

#include "kitchen/stations/station_sounds.h"

// Adds a pair of pictures to the base cooker and swaps them as it is cleared or started. Each
// override that extends a base step runs that step first.
void OvenCooker::ClearCooker() {
    Cooker::ClearCooker();
    Show(emptyOven, true);
    Show(cookingOven, false);
}

void OvenCooker::StartCookTimer(IngredientSO* ingredient) {
    Cooker::StartCookTimer(ingredient);
    // Read after the base call; when it is false the pictures stay as they were.
    if (!enable) return;
    Show(emptyOven, false);
    Show(cookingOven, true);
}

void OvenCooker::PlayFryingSfx() {
    StationSounds::Play(StationSound::StartOven);
}

void OvenCooker::InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    ShowLevel(emptyOven, tool);
    ShowLevel(cookingOven, tool);
}
