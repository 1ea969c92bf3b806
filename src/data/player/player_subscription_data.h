#pragma once
// The subscriber's daily rewards: once per local calendar day 200 gems and 120 minutes of infinite hearts, and
// up to three daily quest refreshes. The subscription screens join with the shop.

#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class PlayerEnergyData;
class PlayerInventoryData;
struct SerializablePlayerSubscriptionData;

class PlayerSubscriptionData {
public:
    static constexpr int gemsToGive = 200;
    static constexpr int minutesToGive = 120;
    static constexpr int questResetMax = 3;

    // Raised after a claim; nothing listens to it.
    engine::Event<> OnSubRewardClaimed;

    // Never reset before; the daily reset runs at once. `inventory` and `energy` receive the reward.
    PlayerSubscriptionData(PlayerInventoryData* inventory, PlayerEnergyData* energy);
    PlayerSubscriptionData(const SerializablePlayerSubscriptionData& stored, PlayerInventoryData* inventory,
                           PlayerEnergyData* energy);
    PlayerSubscriptionData(const PlayerSubscriptionData&) = delete;
    PlayerSubscriptionData& operator=(const PlayerSubscriptionData&) = delete;
    virtual ~PlayerSubscriptionData() = default;
    // The stored form; `local` changes nothing.
    virtual SerializablePlayerSubscriptionData Serialize(bool local) const;

    DateTime LastDateLogWithSubscription() const { return lastDateLogWithSubscription; }
    int QuestResetTimes() const { return questResetTimes; }

    // On the first call of a local day: a new reward and three refreshes.
    void CheckResetValues();
    // False for the same year and day of the year; otherwise stores `now` and answers true.
    bool CheckUpdateDate(DateTime now);
    void ResetValues();
    bool RewardsAvailable() const { return rewardAvailable; }
    void ClaimReward();
    bool CanResetQuest() const { return questResetTimes < questResetMax; }
    void ResetQuest() { ++questResetTimes; }
    int GetQuestResetLeft() const { return questResetMax - questResetTimes; }

private:
    DateTime lastDateLogWithSubscription;
    bool flag = false;
    bool rewardAvailable = false;
    int questResetTimes = questResetMax;
    PlayerInventoryData* _inventory = nullptr;
    PlayerEnergyData* _energy = nullptr;
};
