// The soda machine.
#include "kitchen/stations/drinks/soda_cooker.h"

#include "data/content/ingredient_so.h"
#include "kitchen/stations/station_sounds.h"

// Gives the base cooker fill and ready sounds, pictures chosen by the drink's level, and a finish
// of its own that goes from the cooked state straight to the release, with no overcook step.
void SodaCooker::PlayFryingSfx() {
    StationSounds::Play(StationSound::DrinkFilling);
}

void SodaCooker::PlayCookedSfx() {
    StationSounds::Play(StationSound::DrinkReady);
}

void SodaCooker::InitCooker(Zone* zone, UpgradableSO* tool, const std::vector<IngredientSO*>& ingredientsUpgradable) {
    Cooker::InitCooker(zone, tool, ingredientsUpgradable);
    if (ingredientKitchenElementLevel.empty()) return;
    const IngredientSO* drink = ingredientsUpgradable.empty() ? nullptr : ingredientsUpgradable.front();
    // Level 1 gives entry 0 and level 3 entry 2; no drink gives -1, which the range check drops.
    int entry = drink ? drink->GetUpgradableLevel() - 1 : -1;
    // A drink at level 0 has no picture set of its own: the sets start at level 1.
    if (entry >= 0 && entry < static_cast<int>(ingredientKitchenElementLevel.size())) {
        ShowLevel(ingredientKitchenElementLevel[entry], drink);
    }
    // The jet follows the drink even when no entry matched its level.
    ShowLevel(sodaJet, drink);
}

void SodaCooker::OnCooktimerFinished() {
    MarkCooked();
    ShowCookedState();
    ReleaseIfAutomatic();
}
