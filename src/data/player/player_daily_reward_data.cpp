// The daily login reward's state.
#include "data/player/player_daily_reward_data.h"

#include <string>

#include "data/save/serializable_player_data.h"
#include "platform/device/log.h"

PlayerDailyRewardData::PlayerDailyRewardData() : claimedRewardsPerDay(kDaysOfWeek, 0) {}

PlayerDailyRewardData::PlayerDailyRewardData(const SerializablePlayerDailyRewardData& stored)
    : lastDayLogin(stored.l), totalRewards(stored.t), claimedRewardsPerDay(stored.c) {
    // The rewards screen indexes the claims by day of the week; a document from outside may hold any length.
    if (claimedRewardsPerDay.size() != static_cast<size_t>(kDaysOfWeek)) {
        Log::Warning("Daily rewards: " + std::to_string(claimedRewardsPerDay.size()) +
                     " claim counts stored; kept as seven");
        claimedRewardsPerDay.resize(kDaysOfWeek, 0);
    }
}

SerializablePlayerDailyRewardData PlayerDailyRewardData::Serialize(bool) const {
    SerializablePlayerDailyRewardData form;
    form.l = lastDayLogin;
    form.t = totalRewards;
    form.c = claimedRewardsPerDay;
    return form;
}

void PlayerDailyRewardData::SetLastDayLogin(int day) {
    lastDayLogin = day;
    OnDailyRewardDataChanged.Raise(false);
}

void PlayerDailyRewardData::SetTotalRewards(int total) {
    totalRewards = total;
    OnDailyRewardDataChanged.Raise(false);
}
