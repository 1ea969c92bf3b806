#pragma once
// The achievement definitions and when counting is allowed. On every new player record it binds each
// definition to the player's record of it. The counting itself and the screens join with the achievement
// features.

#include <utility>
#include <vector>

#include "data/content/achievement_counting.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class AchievementSO;
class PlayerAchievementData;

class AchievementManager : public AchievementCounting {
public:
    static engine::InstanceSlot<AchievementManager> Instance;

    const std::vector<AchievementSO*>& Achievements() const { return achievements; }
    void SetAchievements(std::vector<AchievementSO*> definitions) { achievements = std::move(definitions); }
    // False from creation; the level windows allow counting for regular levels.
    bool EnableAddAchievement() const override { return enableAddAchievement; }
    void SetEnableAddAchievement(bool enable) { enableAddAchievement = enable; }

    // Binds every definition, in order, to the live player record's achievements, then stamps the day.
    void InitAchievements();
    void InitAchievements(PlayerAchievementData& records);
    // The definitions whose bound record waits to be claimed, in order.
    const std::vector<AchievementSO*>& AchievementComplete();

protected:
    // Becomes the live instance and survives scene changes, or destroys itself as a duplicate.
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<AchievementSO*> achievements;
    std::vector<AchievementSO*> achievementsComplete;
    bool enableAddAchievement = false;
};
