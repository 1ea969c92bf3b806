// Cooker groups: set-up by the tool's level and handing ingredients to idle cookers.
#include "kitchen/stations/zones/cooker_zone.h"

#include "data/content/tutorial_restaurant_step_so.h"
#include "data/content/upgradable_so.h"
#include "kitchen/stations/cookers/cooker.h"
#include "data/content/plate_data_so.h"
#include "platform/engine/node.h"

// Sets up a group of cookers from its tool and then finds cookers for callers by scanning the list
// in order. A missing tool or a negative level hides the whole node and leaves the cookers without
// set-up. Otherwise ShowCookers readies them and shows as many as the tool's quantity. Throughout,
// Enable() being true marks a cooker as occupied, and empty scene slots are skipped.
void CookerZone::InitCookerZone(Zone* zone, UpgradableSO* tool, PlateDataSO* dish) {
    if (!tool || tool->GetUpgradableLevel() < 0) {
        GetNode()->SetActive(false);
        return;
    }
    ShowCookers(zone, tool, dish);
}

void CookerZone::ShowCookers(Zone* zone, UpgradableSO* tool, PlateDataSO* dish) {
    int quantity = tool->GetUpgradableQuantity();
    static const std::vector<IngredientSO*> kNoIngredients;
    // Without a dish the cookers get an empty list; the static gives the reference something
    // lasting to bind to.
    const std::vector<IngredientSO*>& ingredients = dish ? dish->ingredients : kNoIngredients;
    for (size_t i = 0; i < cookers.size(); ++i) {
        if (!cookers[i]) continue;
        cookers[i]->InitCooker(zone, tool, ingredients);
        // Cookers beyond the quantity are initialised too, then hidden. With three slots and a
        // quantity of 2, cookers 0 and 1 show and padlock 2 stands in for the third.
        cookers[i]->GetNode()->SetActive(static_cast<int>(i) < quantity);
    }
    for (size_t i = 0; i < padlocks.size(); ++i) {
        if (padlocks[i]) padlocks[i]->SetActive(static_cast<int>(i) >= quantity);
    }
}

bool CookerZone::ClickIngredient(IngredientSO* ingredient) {
    return EnableCooker(ingredient);
}

bool CookerZone::EnableCooker(IngredientSO* ingredient) {
    for (auto& cooker : cookers) {
        if (!cooker || !cooker->IsShown() || cooker->Enable()) continue;
        // A cooker that refuses the ingredient does not end the search; the next idle one is
        // asked.
        if (cooker->EnableCooker(ingredient)) return true;
    }
    return false;
}

Cooker* CookerZone::GetFreeCooker() const {
    for (auto& cooker : cookers) {
        if (cooker && cooker->IsShown() && !cooker->Enable()) return cooker.Get();
    }
    return nullptr;
}

Cooker* CookerZone::GetEnableCooker(IngredientSO* ingredient) {
    Cooker* cooker = GetFreeCooker();
    // Unlike EnableCooker, a refusal here is not passed on to another cooker, so a returned cooker
    // is no proof that the ingredient was taken.
    if (cooker) cooker->EnableCooker(ingredient);
    return cooker;
}

void CookerZone::BlockCookerZone() {
    for (auto& cooker : cookers) {
        // Hidden cookers are blocked as well, so UnblockCookerZone has to cover the same full
        // list.
        if (cooker) cooker->blockElement = true;
    }
}

void CookerZone::UnblockCookerZone() {
    for (auto& cooker : cookers) {
        if (cooker) cooker->blockElement = false;
    }
}

engine::RectTransform* CookerZone::UnblockKitchenElement(const UpgradableSO* upgradable) {
    for (auto& cooker : cookers) {
        if (!cooker) continue;
        // The first cooker that returns a rect ends the search, so later ones are not asked to
        // unblock.
        if (auto* rect = cooker->UnblockKitchenElement(upgradable, RestaurantStepType::None)) return rect;
    }
    return nullptr;
}

Cooker* CookerZone::GetCooker(const std::vector<IngredientSO*>& orderIngredients) {
    for (auto& cooker : cookers) {
        if (!cooker) continue;
        // The cooker itself decides whether it matches the order; hidden ones are asked too.
        if (Cooker* found = cooker->GetCooker(orderIngredients)) return found;
    }
    return nullptr;
}

bool CookerZone::CanCook() const {
    for (auto& cooker : cookers) {
        // An idle cooker counts as well as a cooking one. The answer is false when no cooker is
        // shown or all the shown ones are overcooked.
        if (cooker && cooker->IsShown() && !cooker->Overcooked()) return true;
    }
    return false;
}

std::vector<Cooker*> CookerZone::ShownCookers() const {
    // A snapshot in scene order: cookers shown or hidden afterwards do not change the returned
    // list.
    std::vector<Cooker*> shown;
    for (auto& cooker : cookers) {
        if (cooker && cooker->IsShown()) shown.push_back(cooker.Get());
    }
    return shown;
}
