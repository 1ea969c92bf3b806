// Per-ingredient pictures of a cooker.
#include "kitchen/stations/cookers/cooker_with_ingredients.h"

#include "data/content/ingredient_so.h"
#include "platform/engine/node.h"

// Replaces the single picture per state with a list per state, while keeping the base flags,
// timers, markers and events. The overrides that run during cooking follow the base order of steps
// through its shared helpers and call ShowOnly for the pictures. ShowOnly uses the current
// ingredient's upgradableIndex as the position: with three pictures, index 2 shows the last and
// index 3 shows none. So currentIngredient must be set before a picture is asked for.
void CookerWithIngredients::ShowOnly(std::vector<engine::Ref<KitchenElementLevel>>& pictures, bool showCurrent) {
    for (auto& picture : pictures) Show(picture, false);
    if (!showCurrent || !currentIngredient) return;
    int index = currentIngredient->upgradableIndex;
    if (index >= 0 && index < static_cast<int>(pictures.size())) Show(pictures[index], true);
}

void CookerWithIngredients::ClearCooker() {
    ResetState();
    Show(emptyCooker, true);
    ShowOnly(burnCookerIngredients, false);
    ShowOnly(cookedCookerIngredients, false);
    ShowOnly(cookingCookerIngredients, false);
    HideAnimatedTimer();
    HideMarkers();
    StopParticles(cookParticleSystems);
    StopParticles(overcookParticleSystems);
}

void CookerWithIngredients::StartCookTimer(IngredientSO* ingredient) {
    if (enable) return;
    currentIngredient = ingredient;
    enable = true;
    Show(emptyCooker, false);
    ShowOnly(cookingCookerIngredients, true);
    if (instantCook) instantCook->SetActive(false);
    StartCookingOrInstant();
    PlayFryingSfx();
}

void CookerWithIngredients::InitCooker(Zone* zone, UpgradableSO* tool,
                                       const std::vector<IngredientSO*>& ingredientsUpgradable) {
    StoreSetUp(zone, tool);
    ShowLevel(cooker, tool);
    Show(emptyCooker, true);
    auto levelOf = [&](std::vector<engine::Ref<KitchenElementLevel>>& pictures) {
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Pictures beyond the dish's ingredients get null: with three pictures and two
            // ingredients, entry 2 does.
            ShowLevel(pictures[i], i < ingredientsUpgradable.size() ? ingredientsUpgradable[i] : nullptr);
        }
    };
    levelOf(cookingCookerIngredients);
    levelOf(cookedCookerIngredients);
    levelOf(burnCookerIngredients);
    ReadTimes();
    ClearCooker();
}

void CookerWithIngredients::OnCooktimerFinished() {
    MarkCooked();
    ShowOnly(cookingCookerIngredients, false);
    ShowOnly(cookedCookerIngredients, true);
    ShowInstantMarker();
    StartOvercookOrMarker();
    // Must follow the picture steps, because its ClearCooker forgets the ingredient and hides the
    // cooked picture again.
    ReleaseIfAutomatic();
    OnFinishCooker.Raise();
}

void CookerWithIngredients::OnOvercooktimerFinished() {
    ShowOnly(cookingCookerIngredients, false);
    ShowOnly(cookedCookerIngredients, false);
    ShowOnly(burnCookerIngredients, true);
    AnnounceBurnt();
}
