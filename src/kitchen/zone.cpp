// Zone set-up and what the level asks of a zone.
#include "kitchen/zone.h"

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tool_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/game_manager.h"
#include "kitchen/plate_data_so.h"
#include "kitchen/zone_data_so.h"
#include "platform/engine/node.h"

namespace {
int CurrentLevelIndex() {
    GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->PlayerData() || !controller->PlayerData()->progress) return 0;
    return controller->PlayerData()->progress->CurrentLevelIndex();
}

bool RunningEventLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && manager->currentLevel && manager->currentLevel->eventLevel;
}
}  // namespace

bool Zone::IsZoneUnlock(const ZoneDataSO* zoneData) {
    if (!zoneData || !zoneData->plate) return false;
    if (RunningEventLevel()) return zoneData->plate->plateTool && zoneData->plate->plateTool->eventLevel >= 0;
    return CurrentLevelIndex() + 1 >= zoneData->ZoneUnlockLevel();
}

void Zone::InitZone(ZoneDataSO* zoneData) {
    if (IsZoneUnlock(zoneData)) {
        plateData = zoneData->plate;
    } else {
        plateData = nullptr;
        GetNode()->SetActive(false);
    }
}

void Zone::GenerateTutorialPlates(const std::vector<TutorialPlate>& /*tutorialPlates*/) {
    // The zone has no plates to fill until the stations are part of the kitchen.
}

engine::RectTransform* Zone::UnblockKitchenElement(const UpgradableSO* /*upgradable*/, RestaurantStepType /*step*/) {
    return nullptr;
}

Plate* Zone::GetPlate(const CustomerMenuPlate* /*icon*/) {
    return nullptr;
}

Cooker* Zone::GetCooker(const CustomerMenuPlate* /*icon*/) {
    return nullptr;
}

engine::Node* Zone::GetIngredient(const IngredientSO* /*ingredient*/) {
    return nullptr;
}

bool Zone::CanCook(const CustomerMenuPlate* /*icon*/) const {
    return false;  // no cooker zone answers yet
}
