#pragma once
// One achievement's definition: what it counts, its title and description keys, and the targets of its three
// tiers. At start-up (and on every new player record) the achievement manager binds each definition to the
// player's progress record of that achievement, which then answers the progress questions.

#include <string>
#include <vector>

#include "data/content/achievement_type.h"
#include "data/content/content_asset.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

class AchievementSO;
class AchievementCounting;

// What a definition needs of the player's progress record of its achievement.
class IAchievementRecord {
public:
    virtual ~IAchievementRecord() = default;
    virtual int CurrentQuantity() const = 0;
    // Tiers claimed so far, 0 to 3.
    virtual int CurrentLevel() const = 0;
    virtual bool AchievementShown() const = 0;
    virtual bool CompleteAchievement() const = 0;
    virtual void SetAchievementShown(bool shown) = 0;
    // Claims the current tier: clears the shown flag, moves to the next tier and rechecks completion.
    virtual void ClaimAchievement() = 0;
    // Called when a definition binds to the record; the record keeps it to check its tiers.
    virtual void SetAchievementSO(const AchievementSO* definition) = 0;
    virtual void CheckAchievementComplete() = 0;
};

// The player's achievement list.
class IAchievementRecords {
public:
    virtual ~IAchievementRecords() = default;
    // The record of (type, plate type, world), appended fresh when there is none.
    virtual IAchievementRecord& GetAchievementData(AchievementType type, int plateType, int winStarsWorld) = 0;
};

class AchievementSO : public ContentAsset {
public:
    static constexpr int kTiers = 3;

    enum AchievementType AchievementType() const { return achievementType; }
    // The dish counted (a plate type value) by Plates achievements; 0 for the other kinds.
    int PlateType() const { return plateType; }
    // The world whose stars a WinStars achievement follows; 0 for the other kinds.
    int WinStarsWorld() const { return winStarsWorld; }
    const std::string& Tittle() const { return tittle; }
    const std::string& Description() const { return description; }
    // The target of each tier, 0 to 2.
    const std::vector<int>& Quantity() const { return quantity; }

    // The record's completion rule: a tier below 3 whose target the count has reached.
    bool IsTierComplete(int currentLevel, int currentQuantity) const;

    // Binds this definition to the player's record of it (found or appended) and lets the record recheck its
    // completion. The record must live until the next binding: the manager rebinds on every new player record.
    void InitAchievement(AchievementCounting* manager, IAchievementRecords& records);
    // The binding manager while it lives.
    const AchievementCounting* Manager() const { return _manager.Get(); }
    bool IsBound() const { return playerDataAchievement != nullptr; }

    // Progress of the bound record; nothing (0, false) before the binding.
    int CurrentQuantity() const;
    int CurrentLevel() const;
    bool AchievementShown() const;
    bool CompleteAchievement() const;
    void SetAchievementShown(bool shown);
    // The bound record claims its tier, then OnClaimAchievement is raised. Unbound: an error line, nothing else.
    void ClaimAchievement();

    // Raised after every claim; the world map's interface listens while it shows.
    static engine::StaticEvent<> OnClaimAchievement;

    void Read(ContentReader& reader) override;
    // Three positive targets that grow tier by tier (the count is not reset by a claim), and a real kind.
    void Check(ContentChecker& checker) const override;

private:
    enum AchievementType achievementType = ::AchievementType::None;
    int plateType = 0;
    int winStarsWorld = 0;
    std::string tittle;
    std::string description;
    std::vector<int> quantity;
    IAchievementRecord* playerDataAchievement = nullptr;
    engine::Ref<AchievementCounting> _manager;
};
