#pragma once
// What a kitchen level reads and writes of the player record, in one place: the attempt counted at set-up, the
// boosts spent when it ends, and the one-time lesson flags of the first burn and the first plate thrown away.
// Without a player record (a level started without the root controller's record) nothing is counted or spent
// and every lesson counts as due.

#include "data/content/powerups.h"

class LevelPlayerRecord {
public:
    // One more attempt at the current level of the player's progress.
    static void AddAttemptToCurrentLevel();
    // Takes boosts from the inventory (never below none).
    static void RemovePowerup(POWERUPS kind, int amount);

    // Set once the first-burn lesson has been given.
    static bool FirstTimeBurn();
    static void SetFirstTimeBurn(bool given);
    // Set once the first-garbage lesson has been given.
    static bool FirstTimeGarbage();
    static void SetFirstTimeGarbage(bool given);
};
