#pragma once
// What a kitchen level reads and writes of the player record, in one place: the attempt counted at set-up, the
// boosts spent when it ends, and the one-time lesson flags of the first burn and the first plate thrown away.
// The progress tree is there already; until the inventory and the lesson flags join the record, the spent boosts
// and the flags are kept here for the running game, and these functions are where they will be filled in.

#include "data/content/powerups.h"

class LevelPlayerRecord {
public:
    // One more attempt at the current level of the player's progress.
    static void AddAttemptToCurrentLevel();
    // Takes boosts from the inventory.
    static void RemovePowerup(POWERUPS kind, int amount);
    // Boosts taken since the game started (until the inventory keeps them).
    static int RemovedPowerups(POWERUPS kind);

    // Set once the first-burn lesson has been given.
    static bool FirstTimeBurn();
    static void SetFirstTimeBurn(bool given);
    // Set once the first-garbage lesson has been given.
    static bool FirstTimeGarbage();
    static void SetFirstTimeGarbage(bool given);
};
