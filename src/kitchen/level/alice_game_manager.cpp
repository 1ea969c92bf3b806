// The tea party's level set-up.
#include "kitchen/level/alice_game_manager.h"

#include "data/content/alice_level_so.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace {
// Narrows the running level to AliceLevelSO and hides the basket, cake and toast zones whose
// customer cap is 0. InitLevelData has to run before InitZones, which reads the narrowed pointer.
void HideWhenUnused(Zone* zone, int cap) {
    if (zone && cap == 0) zone->GetNode()->SetActive(false);
}
}  // namespace

void AliceGameManager::InitLevelData() {
    _currentLevel = dynamic_cast<AliceLevelSO*>(currentLevel);
    if (_currentLevel) return;
    Log::Error("AliceGameManager: invalid type: level " +
               (currentLevel ? currentLevel->AssetName() : std::string("?")) + " is no AliceLevelSO");
    FailSetup();
}

void AliceGameManager::InitZones() {
    // The base set-up runs first, so a zone is initialised even when it is hidden right after.
    GameManager::InitZones();
    if (!_currentLevel) return;
    HideWhenUnused(basquetZone, _currentLevel->maxClientBasquet);
    HideWhenUnused(cakeZone, _currentLevel->maxClientCake);
    HideWhenUnused(toastZone, _currentLevel->maxClientToast);
}
