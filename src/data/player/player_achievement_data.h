#pragma once
// The player's achievement progress: one record per achievement (found or added by its identity) and the day
// of the last daily achievement update, from which the day-based achievements start.

#include <memory>
#include <vector>

#include "data/content/achievement_so.h"
#include "data/player/achievement_data.h"

struct SerializablePlayerAchievementData;

class PlayerAchievementData : public IAchievementRecords {
public:
    PlayerAchievementData() = default;
    explicit PlayerAchievementData(const SerializablePlayerAchievementData& stored);
    PlayerAchievementData(const PlayerAchievementData&) = delete;
    PlayerAchievementData& operator=(const PlayerAchievementData&) = delete;
    SerializablePlayerAchievementData Serialize(bool local) const;

    int LastDayAchievement() const { return lastDayAchievement; }
    void SetLastDayAchievement(int day) { lastDayAchievement = day; }
    const std::vector<std::unique_ptr<AchievementData>>& Achievements() const { return achievements; }

    // The first record of that type (a Plates record of that dish, a WinStars record of that world); a new one
    // is appended when none matches. Records stay where they are while the list lives.
    AchievementData& GetAchievementData(enum AchievementType type, int plateType, int winStarsWorld) override;

private:
    int lastDayAchievement = 0;
    std::vector<std::unique_ptr<AchievementData>> achievements;
};
