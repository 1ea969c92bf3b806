#pragma once
// Which levels count for a timed game event: every level, or the one key level it names (a streak).

struct GameEventLevel {
    bool allowAllLevels = false;
    int world = -1;
    int restaurant = -1;
    int level = -1;

    static GameEventLevel Of(int world, int restaurant, int level, bool allowAllLevels) {
        return GameEventLevel{allowAllLevels, world, restaurant, level};
    }
};
