#pragma once
// The player's record of one level: the difficulty reached and the attempts since the last star.

#include <string>

// A level's state: locked, unlocked, or the stars earned. The stars are also the index of the
// difficulty variant to play next.
enum class LEVEL_DIFFICULTY : int { LOCKED = -1, UNLOCKED = 0, ONE_STAR = 1, TWO_STAR = 2, THREE_STAR = 3 };

std::string LevelDifficultyName(LEVEL_DIFFICULTY difficulty);

class LevelData {
public:
    LevelData() = default;
    LevelData(LEVEL_DIFFICULTY difficulty, int attempts) : levelDifficulty(difficulty), attempts(attempts) {}

    LEVEL_DIFFICULTY LevelDifficulty() const { return levelDifficulty; }
    void SetLevelDifficulty(LEVEL_DIFFICULTY difficulty) { levelDifficulty = difficulty; }
    int Attempts() const { return attempts; }
    void SetAttempts(int value) { attempts = value; }

    // Difficulty + 1: 0 for a locked level.
    int LevelDifficultyForAnalytic() const { return static_cast<int>(levelDifficulty) + 1; }
    bool DifficultyHasZeroAttempts(LEVEL_DIFFICULTY difficulty) const {
        return levelDifficulty == difficulty && attempts == 0;
    }
    // "LvlDiff: ONE_STAR, Attempts: 2".
    std::string ToString() const;

private:
    LEVEL_DIFFICULTY levelDifficulty = LEVEL_DIFFICULTY::LOCKED;
    int attempts = 0;
};
