#pragma once
// The daily login reward's state: the day of the last reward, how many were taken and the claims per day of the
// week (which the rewards screen changes in place and a later save keeps).

#include <vector>

#include "platform/engine/event.h"

struct SerializablePlayerDailyRewardData;

class PlayerDailyRewardData {
public:
    static constexpr int kDaysOfWeek = 7;

    // Raised with false (no cloud save) by the two setters.
    engine::Event<bool> OnDailyRewardDataChanged;

    // Day 0, nothing taken, seven zero claims.
    PlayerDailyRewardData();
    // A claims array of another length is padded with zeros or cut to seven.
    explicit PlayerDailyRewardData(const SerializablePlayerDailyRewardData& stored);
    PlayerDailyRewardData(const PlayerDailyRewardData&) = delete;
    PlayerDailyRewardData& operator=(const PlayerDailyRewardData&) = delete;
    SerializablePlayerDailyRewardData Serialize(bool local) const;

    int LastDayLogin() const { return lastDayLogin; }
    void SetLastDayLogin(int day);
    int TotalRewards() const { return totalRewards; }
    void SetTotalRewards(int total);
    // Always seven entries; changed in place without an event.
    std::vector<int>& ClaimedRewardsPerDay() { return claimedRewardsPerDay; }
    const std::vector<int>& ClaimedRewardsPerDay() const { return claimedRewardsPerDay; }

private:
    int lastDayLogin = 0;
    int totalRewards = 0;
    std::vector<int> claimedRewardsPerDay;
};
