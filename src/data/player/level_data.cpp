// Level records.
#include "data/player/level_data.h"

// A value outside the enum passes through the switch and prints as its number, so a cast 5 gives
// "5". A new difficulty needs its own case here to be shown by name in LevelData::ToString.
std::string LevelDifficultyName(LEVEL_DIFFICULTY difficulty) {
    switch (difficulty) {
        case LEVEL_DIFFICULTY::LOCKED:
            return "LOCKED";
        case LEVEL_DIFFICULTY::UNLOCKED:
            return "UNLOCKED";
        case LEVEL_DIFFICULTY::ONE_STAR:
            return "ONE_STAR";
        case LEVEL_DIFFICULTY::TWO_STAR:
            return "TWO_STAR";
        case LEVEL_DIFFICULTY::THREE_STAR:
            return "THREE_STAR";
    }
    return std::to_string(static_cast<int>(difficulty));
}

std::string LevelData::ToString() const {
    return "LvlDiff: " + LevelDifficultyName(levelDifficulty) + ", Attempts: " + std::to_string(attempts);
}
