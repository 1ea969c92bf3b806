#pragma once
// What the kitchen's stations read of the level being played: the root controller's boosts in use and its game
// settings (the double-tap windows), the level's index in its restaurant and whether it is an event level.

class GameController;

class StationContext {
public:
    // The live root controller, or null.
    static GameController* Root();
    // The current level's index within its restaurant in the player's progress; 0 without a player record.
    static int CurrentLevelIndex();
    // A level with an event part is being played.
    static bool InEventLevel();
    static bool InstantCookInUse();
    static bool NoBurnInUse();
    // Seconds within which a second tap throws away; 0 (never) without game settings, with a warning.
    static float GarbageClickTime();
    // Seconds after a sale during which a plate cannot be thrown away; 0 without game settings.
    static float BlockGarbagePlateTime();
};
