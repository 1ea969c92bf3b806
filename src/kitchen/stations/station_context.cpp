// The level facts the stations read.
#include "kitchen/stations/station_context.h"

#include "core/game_controller.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"

namespace {
// Answers the stations' questions from the live singletons, looked up again on each call, so a
// boost or level change shows at the next query. The queries check the pointers they follow and
// fall back to 0 or false. The two time windows share this settings lookup, which returns null
// when the root or its settings are absent.
const GameSettingsSO* Settings() {
    GameController* root = StationContext::Root();
    if (root && root->gameSettings) return root->gameSettings;
    static bool warned = false;
    if (!warned) {
        // Set for the rest of the program's run, so repeated queries log the warning once.
        warned = true;
        Log::Warning("Kitchen stations found no game settings: a double tap throws nothing away");
    }
    return nullptr;
}
}  // namespace

GameController* StationContext::Root() {
    return GameController::Instance.Get();
}

int StationContext::CurrentLevelIndex() {
    GameController* root = Root();
    // The fallback equals a real index of 0; callers cannot tell the two apart.
    if (!root || !root->PlayerData() || !root->PlayerData()->progress) return 0;
    return root->PlayerData()->progress->CurrentLevelIndex();
}

bool StationContext::InEventLevel() {
    GameManager* manager = GameManager::Instance.Get();
    // The event part hangs on the game manager's current level, not on the root controller.
    return manager && manager->currentLevel && manager->currentLevel->eventLevel;
}

bool StationContext::InstantCookInUse() {
    GameController* root = Root();
    return root && root->blockInstantCook;
}

bool StationContext::NoBurnInUse() {
    GameController* root = Root();
    return root && root->blockNoBurn;
}

float StationContext::GarbageClickTime() {
    const GameSettingsSO* settings = Settings();
    return settings ? settings->GarbageClickTime() : 0.0f;
}

float StationContext::BlockGarbagePlateTime() {
    const GameSettingsSO* settings = Settings();
    return settings ? settings->BlockGarbagePlateTime() : 0.0f;
}
