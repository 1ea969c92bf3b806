#pragma once
// The player's progress on one achievement: its running count and the tiers claimed. A definition binds to it
// when the achievement manager initialises the achievements, and the record then checks its tiers against it.
// From its construction on it counts from the level's events its type follows.

#include "data/content/achievement_so.h"
#include "data/content/achievement_type.h"
#include "platform/engine/event.h"

struct SerializableAchievementData;

class AchievementData : public IAchievementRecord {
public:
    // Count 0, tier 0; then the day checks against `lastDayAchievement` (day of the year of the last daily
    // achievement update) and the completion check.
    AchievementData(enum AchievementType type, int plateType, int winStarsWorld, int lastDayAchievement);
    AchievementData(const SerializableAchievementData& stored, int lastDayAchievement);
    AchievementData(const AchievementData&) = delete;
    AchievementData& operator=(const AchievementData&) = delete;
    // The stored form; `local` changes nothing.
    virtual SerializableAchievementData Serialize(bool local) const;

    enum AchievementType AchievementType() const { return achievementType; }
    int PlateType() const { return plateType; }
    int WinStarsWorld() const { return winStarsWorld; }
    const AchievementSO* BoundDefinition() const { return achievementSO; }

    int CurrentQuantity() const override { return currentQuantity; }
    int CurrentLevel() const override { return currentLevel; }
    bool AchievementShown() const override { return achievementShown; }
    bool CompleteAchievement() const override { return completeAchievement; }
    void SetAchievementShown(bool shown) override { achievementShown = shown; }
    void ClaimAchievement() override;
    void SetAchievementSO(const AchievementSO* definition) override { achievementSO = definition; }
    // Complete exactly when a tier below 3 is bound and its target reached.
    void CheckAchievementComplete() override;

    // Counts only while no definition is bound or the manager allows counting; rechecks completion.
    void AddQuantity(int n);
    void ResetQuantity() { currentQuantity = 0; }
    void SetQuantity(int quantity) { currentQuantity = quantity; }

    // A customer left unserved, a product burnt, a plate thrown away: the running clean win is lost.
    bool FailMark() const { return failQuest; }

private:
    void CheckDays(int lastDayAchievement);
    void SubscribeByType();
    // Counts n and rechecks completion.
    void Count(int n);
    // A clean win adds one unless the level broke it; a loss restarts the count.
    void OnCleanWin();
    void OnCleanLoss();

    enum AchievementType achievementType = ::AchievementType::None;
    int plateType = 0;
    int winStarsWorld = 0;
    int currentQuantity = 0;
    int currentLevel = 0;
    bool achievementShown = false;
    bool completeAchievement = false;
    const AchievementSO* achievementSO = nullptr;
    bool failQuest = false;
    engine::SubscriptionSet handlers;
};
