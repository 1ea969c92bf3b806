// The level's access to the player record.
#include "kitchen/level_player_record.h"

#include <array>

#include "core/game_controller.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/reset_registry.h"

namespace {
// Stands in for the inventory and the lesson flags while the game runs: a running total per boost
// and two flags, all starting at zero or false.
struct PendingRecord {
    std::array<int, kPowerupCount> removed{};
    bool firstTimeBurn = false;
    bool firstTimeGarbage = false;

    PendingRecord() {
        // The callback keeps this object's address, so the record must not be moved or destroyed
        // while the registry can call it. The static in Pending gives it a fixed place.
        engine::ResetRegistry::Register([this] {
            removed.fill(0);
            firstTimeBurn = firstTimeGarbage = false;
        });
    }
};

// The record is built on first use, which is also when its reset is registered. Later calls return
// the same object.
PendingRecord& Pending() {
    static PendingRecord record;
    return record;
}

NewPlayerData* Player() {
    GameController* controller = GameController::Instance.Get();
    return controller ? controller->PlayerData() : nullptr;
}
}  // namespace

void LevelPlayerRecord::AddAttemptToCurrentLevel() {
    NewPlayerData* player = Player();
    if (!player || !player->progress) {
        Log::Warning("GameManager: no player progress to count the attempt in");
        return;
    }
    player->progress->AddAttemptToCurrentLevel();
}

void LevelPlayerRecord::RemovePowerup(POWERUPS kind, int amount) {
    int index = static_cast<int>(kind);
    // The kind is an index into a fixed array, so values outside it are turned away before the
    // access.
    if (index < 0 || index >= kPowerupCount || amount <= 0) return;
    // Amounts add up: taking 1 and then 2 of a kind makes RemovedPowerups answer 3 until a reset.
    Pending().removed[index] += amount;
}

int LevelPlayerRecord::RemovedPowerups(POWERUPS kind) {
    int index = static_cast<int>(kind);
    return index < 0 || index >= kPowerupCount ? 0 : Pending().removed[index];
}

bool LevelPlayerRecord::FirstTimeBurn() {
    return Pending().firstTimeBurn;
}

void LevelPlayerRecord::SetFirstTimeBurn(bool given) {
    Pending().firstTimeBurn = given;
}

bool LevelPlayerRecord::FirstTimeGarbage() {
    return Pending().firstTimeGarbage;
}

void LevelPlayerRecord::SetFirstTimeGarbage(bool given) {
    Pending().firstTimeGarbage = given;
}
