// The level's access to the player record.
#include "kitchen/level/level_player_record.h"

#include <cstdint>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_inventory_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"

namespace {
// The controller is looked up afresh on each call instead of being kept, so the result follows
// whatever record it holds at that moment. Null means no controller or no record, and the callers
// test for it.
NewPlayerData* Player() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}
}  // namespace

// Both the record and its progress part may be absent, so both are tested before the call; the
// attempt is then logged and dropped.
void LevelPlayerRecord::AddAttemptToCurrentLevel() {
    NewPlayerData* player = Player();
    if (!player || !player->progress) {
        Log::Warning("GameManager: no player progress to count the attempt in");
        return;
    }
    player->progress->AddAttemptToCurrentLevel();
}

void LevelPlayerRecord::RemovePowerup(POWERUPS kind, int amount) {
    NewPlayerData* player = Player();
    if (!player || amount <= 0) return;
    PlayerInventoryData& inventory = player->Inventory();
    // A boost spent while none is held (a continue's first use, given back by its lesson) leaves the count at 0.
    uint32_t held = inventory.GetPowerup(kind);
    // The amount is above 0 here, so the cast cannot wrap. With 1 held and 3 asked for, 1 is
    // removed.
    uint32_t spent = static_cast<uint32_t>(amount);
    inventory.RemovePowerup(kind, spent > held ? held : spent);
}

bool LevelPlayerRecord::FirstTimeBurn() {
    NewPlayerData* player = Player();
    return player && player->FirstTimeBurn();
}

void LevelPlayerRecord::SetFirstTimeBurn(bool given) {
    // Without a record the flag is dropped, and FirstTimeBurn goes on answering false.
    if (NewPlayerData* player = Player()) player->SetFirstTimeBurn(given);
}

bool LevelPlayerRecord::FirstTimeGarbage() {
    NewPlayerData* player = Player();
    return player && player->FirstTimeGarbage();
}

void LevelPlayerRecord::SetFirstTimeGarbage(bool given) {
    if (NewPlayerData* player = Player()) player->SetFirstTimeGarbage(given);
}
