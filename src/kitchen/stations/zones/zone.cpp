// Zone set-up, the switchboard between stations and the lessons' queries.
#include "kitchen/stations/zones/zone.h"

#include <algorithm>

#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "data/content/tutorial_plate.h"
#include "data/content/tutorial_restaurant_step_so.h"
#include "kitchen/stations/cookers/cooker.h"
#include "kitchen/stations/cooker_button.h"
#include "kitchen/stations/zones/cooker_zone.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/stations/ingredient_button.h"
#include "kitchen/scene/kitchen_element_level.h"
#include "kitchen/stations/plates/plate.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_context.h"
#include "data/content/zone_data_so.h"
#include "platform/engine/node.h"

// Sets up one dish's stations, then passes ingredients and questions between them. InitZone asks
// IsZoneUnlock and either runs InitStations, which fills plateData and hands the stations their
// tools and ingredients, or clears plateData and hides the node. Later calls read that null as a
// locked zone, so InitZone has to come first. Ingredients reach the plates through ShownPlates,
// and the searches go through the station lists in order and return the first match.
bool Zone::IsZoneUnlock(const ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return false;
    if (StationContext::InEventLevel()) {
        // Event levels ignore the unlock level: a plate tool with eventLevel 0 opens the zone,
        // while a negative one or a missing tool keeps it closed.
        const ToolSO* tool = zoneData->plate->plateTool;
        return tool && tool->eventLevel >= 0;
    }
    // Indices start at 0 and unlock levels are compared with index + 1: index 4 opens a zone with
    // unlock level 5, index 3 does not.
    return StationContext::CurrentLevelIndex() + 1 >= zoneData->ZoneUnlockLevel();
}

void Zone::InitZone(ZoneDataSO* zoneData) {
    if (IsZoneUnlock(zoneData)) {
        InitStations(zoneData);
    } else {
        plateData = nullptr;
        GetNode()->SetActive(false);
    }
    // The decoration is set up for a locked zone too, with null when there is no definition or it
    // has no tools.
    const UpgradableSO* firstTool = zoneData && !zoneData->tools.empty() ? zoneData->tools.front() : nullptr;
    ShowZoneLevels(firstTool);
}

void Zone::InitStations(ZoneDataSO* zoneData) {
    plateData = zoneData->plate;
    for (size_t i = 0; i < cookerZones.size(); ++i) {
        ToolSO* tool = i < zoneData->tools.size() ? zoneData->tools[i] : nullptr;
        if (cookerZones[i]) cookerZones[i]->InitCookerZone(this, tool, plateData);
    }
    const auto& dishIngredients = plateData->ingredients;
    auto ingredientAt = [&](size_t i) { return i < dishIngredients.size() ? dishIngredients[i] : nullptr; };
    for (size_t i = 0; i < cookerButtons.size(); ++i) {
        if (!cookerButtons[i]) continue;
        // With two or more cooker zones button i feeds zone i, otherwise every button feeds zone
        // 0. With 2 zones, a button 2 would get a null cooker zone.
        size_t zoneIndex = cookerZones.size() >= 2 ? i : 0;
        CookerZone* feeds = zoneIndex < cookerZones.size() ? cookerZones[zoneIndex].Get() : nullptr;
        cookerButtons[i]->InitButton(feeds, ingredientAt(i));
    }
    for (size_t j = 0; j < ingredientButtons.size(); ++j) {
        // The dish's list starts with the ingredients to cook, so with 2 cooker buttons ingredient
        // button 0 takes ingredient 2. Null entries in cookerButtons count too, which keeps the
        // positions fixed.
        if (ingredientButtons[j]) ingredientButtons[j]->InitButton(this, ingredientAt(j + cookerButtons.size()));
    }
    // Without a plate tool the quantity is 0, so the zone opens with all its plates hidden.
    int shown = plateData->plateTool ? plateData->plateTool->GetUpgradableQuantity() : 0;
    for (size_t i = 0; i < plates.size(); ++i) {
        if (!plates[i]) continue;
        plates[i]->InitPlate(plateData);
        plates[i]->GetNode()->SetActive(static_cast<int>(i) < shown);
    }
}

void Zone::ShowZoneLevels(const UpgradableSO* upgradable) {
    if (zoneLevels) zoneLevels->InitElementLevel(upgradable);
}

bool Zone::AddIngredientToPlate(IngredientSO* ingredient) {
    if (cookMultiplePlates && plateData && !plateData->ingredients.empty() &&
        ingredient == plateData->ingredients.front()) {
        for (Plate* plate : ShownPlates()) plate->AddIngredient(ingredient);
        // Counts as delivered whatever the plates answered, unlike the single-plate path below.
        return true;
    }
    return TryShownPlates(ingredient);
}

bool Zone::TryShownPlates(IngredientSO* ingredient) {
    for (Plate* plate : ShownPlates()) {
        // Stops at the first taker, so one delivery lands on one plate and the order of the plates
        // decides which.
        if (plate->AddIngredient(ingredient)) return true;
    }
    return false;
}

bool Zone::IsPlateFree() {
    auto shown = ShownPlates();
    // any_of over an empty list is false, so a zone with no shown plates reports none free.
    return std::any_of(shown.begin(), shown.end(), [](const Plate* plate) { return plate->IsPlateFree(); });
}

bool Zone::AddIngredientFromCumulativePlateToPlate(IngredientSO* /*ingredient*/) {
    return false;
}

void Zone::SetBlocked(bool blocked) {
    for (auto& button : cookerButtons) {
        if (button) button->blockElement = blocked;
    }
    for (auto& button : ingredientButtons) {
        if (button) button->blockElement = blocked;
    }
    for (auto& cookerZone : cookerZones) {
        if (!cookerZone) continue;
        if (blocked) {
            cookerZone->BlockCookerZone();
        } else {
            cookerZone->UnblockCookerZone();
        }
    }
    for (auto& plate : plates) {
        if (plate) plate->blockElement = blocked;
    }
}

void Zone::BlockZone() {
    SetBlocked(true);
}

void Zone::UnblockZone() {
    SetBlocked(false);
}

engine::RectTransform* Zone::UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) {
    for (auto& button : cookerButtons) {
        if (!button) continue;
        // Buttons are asked with None whatever the step; in this method only the plates get the
        // caller's step. The search ends at the first rectangle, so the stations after it are not
        // asked.
        if (auto* rect = button->UnblockKitchenElement(upgradable, RestaurantStepType::None)) return rect;
    }
    for (auto& button : ingredientButtons) {
        if (!button) continue;
        if (auto* rect = button->UnblockKitchenElement(upgradable, RestaurantStepType::None)) return rect;
    }
    for (auto& cookerZone : cookerZones) {
        if (!cookerZone) continue;
        if (auto* rect = cookerZone->UnblockKitchenElement(upgradable)) return rect;
    }
    for (auto& plate : plates) {
        if (!plate) continue;
        if (auto* rect = plate->UnblockKitchenElement(upgradable, step)) return rect;
    }
    return nullptr;
}

Plate* Zone::GetPlate(::PlateType plateType, const std::vector<IngredientSO*>& orderIngredients) {
    if (!plateData || plateData->plateType != plateType) return nullptr;
    for (auto& plate : plates) {
        if (!plate) continue;
        if (Plate* found = plate->GetPlate(orderIngredients)) return found;
    }
    return nullptr;
}

Cooker* Zone::GetCooker(const std::vector<IngredientSO*>& orderIngredients) {
    for (auto& cookerZone : cookerZones) {
        if (!cookerZone) continue;
        if (Cooker* found = cookerZone->GetCooker(orderIngredients)) return found;
    }
    return nullptr;
}

engine::Node* Zone::GetIngredient(const IngredientSO* ingredient) {
    for (auto& button : cookerButtons) {
        if (engine::Node* node = button ? button->GetIngredient(ingredient) : nullptr) return node;
    }
    // A separate pass, so a GetIngredient match on any cooker button wins over a GetJoin match on
    // an earlier one. Ingredient buttons are searched the same way, after both cooker passes.
    for (auto& button : cookerButtons) {
        if (engine::Node* node = button ? button->GetJoin(ingredient) : nullptr) return node;
    }
    for (auto& button : ingredientButtons) {
        if (engine::Node* node = button ? button->GetIngredient(ingredient) : nullptr) return node;
    }
    for (auto& button : ingredientButtons) {
        if (engine::Node* node = button ? button->GetJoin(ingredient) : nullptr) return node;
    }
    return nullptr;
}

bool Zone::CanCook(::PlateType plateType) const {
    if (!plateData || plateData->plateType != plateType) return false;
    return std::any_of(cookerZones.begin(), cookerZones.end(),
                       [](const engine::Ref<CookerZone>& cookerZone) { return cookerZone && cookerZone->CanCook(); });
}

Plate* Zone::GetPlate(const CustomerMenuPlate* icon) {
    return icon ? GetPlate(icon->PlateType(), icon->PlateIngredients()) : nullptr;
}

Cooker* Zone::GetCooker(const CustomerMenuPlate* icon) {
    return icon ? GetCooker(icon->PlateIngredients()) : nullptr;
}

bool Zone::CanCook(const CustomerMenuPlate* icon) const {
    return icon && CanCook(icon->PlateType());
}

void Zone::GenerateTutorialPlates(const std::vector<TutorialPlate>& tutorialPlates) {
    if (!plateData || tutorialPlates.empty() || plates.empty()) return;
    // The cursor only moves forward, so each dish gets a plate of its own. With plate 0 hidden and
    // plates 1 and 2 shown, the first two matching dishes go to 1 and 2 and a third is dropped.
    size_t cursor = 0;
    for (const TutorialPlate& tutorialPlate : tutorialPlates) {
        if (cursor >= plates.size()) return;
        // A dish of another zone is passed over without using up a plate.
        if (tutorialPlate.PlateType() != plateData->plateType) continue;
        while (cursor < plates.size() && !(plates[cursor] && plates[cursor]->IsShown())) ++cursor;
        if (cursor >= plates.size()) return;
        for (IngredientSO* ingredient : tutorialPlate.Ingredients()) {
            // Added to this plate directly: AddIngredientToPlate could put it on another plate, or
            // on all of them when cookMultiplePlates is set.
            if (ingredient) plates[cursor]->AddIngredient(ingredient);
        }
        ++cursor;
    }
}

KitchenElement* Zone::ButtonFor(const IngredientSO* ingredient) const {
    for (auto& button : cookerButtons) {
        // Cooker buttons go first, so an ingredient found on both kinds of button gives the
        // cooker's. Ingredients are matched by pointer.
        if (button && button->IsShown() && button->Ingredient() == ingredient) return button.Get();
    }
    for (auto& button : ingredientButtons) {
        if (button && button->IsShown() && button->Ingredient() == ingredient) return button.Get();
    }
    return nullptr;
}

std::vector<Plate*> Zone::ShownPlates() const {
    // A snapshot of raw pointers that does not follow later changes, so callers build it anew for
    // each use instead of keeping it.
    std::vector<Plate*> shown;
    for (auto& plate : plates) {
        if (plate && plate->IsShown()) shown.push_back(plate.Get());
    }
    return shown;
}
