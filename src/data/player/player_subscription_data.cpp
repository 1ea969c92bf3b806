// The subscriber record and its stored form.
#include "data/player/player_subscription_data.h"

#include "data/player/game_clock.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_inventory_data.h"
#include "data/util/vrel_utils.h"
#include "data/save/serializable_player_subscription_data.h"

// Gives a daily reward and a daily allowance of quest refreshes, both renewed when the local
// calendar date differs from the stored one. Each constructor runs that check at once, so a loaded
// record is up to date before it is used. CheckUpdateDate compares and records the date,
// ResetValues renews the allowances, and ClaimReward pays out through the inventory and energy
// records.
PlayerSubscriptionData::PlayerSubscriptionData(PlayerInventoryData* inventory, PlayerEnergyData* energy)
    : _inventory(inventory), _energy(energy) {
    CheckResetValues();
}

PlayerSubscriptionData::PlayerSubscriptionData(const SerializablePlayerSubscriptionData& stored,
                                               PlayerInventoryData* inventory, PlayerEnergyData* energy)
    : lastDateLogWithSubscription(stored.d ? stored.d->ToDateTime() : DateTime::MinValue),
      flag(VrelUtils::IntToBool(stored.f)),
      rewardAvailable(VrelUtils::IntToBool(stored.r)),
      questResetTimes(stored.q),
      _inventory(inventory),
      _energy(energy) {
    CheckResetValues();
}

SerializablePlayerSubscriptionData PlayerSubscriptionData::Serialize(bool) const {
    SerializablePlayerSubscriptionData form;
    form.d = SerializableDateTime(lastDateLogWithSubscription);
    form.f = VrelUtils::BoolToInt(flag);
    form.r = VrelUtils::BoolToInt(rewardAvailable);
    form.q = questResetTimes;
    return form;
}

void PlayerSubscriptionData::CheckResetValues() {
    if (CheckUpdateDate(GameClock::NowLocal())) ResetValues();
}

bool PlayerSubscriptionData::CheckUpdateDate(DateTime now) {
    // The year is compared as well, since day 40 of two successive years would otherwise look like
    // the same day.
    if (now.Year() == lastDateLogWithSubscription.Year() &&
        now.DayOfYear() == lastDateLogWithSubscription.DayOfYear()) {
        return false;
    }
    // Storing the date here makes a second call on the same day answer false, so a claimed reward
    // is not renewed.
    lastDateLogWithSubscription = now;
    return true;
}

void PlayerSubscriptionData::ResetValues() {
    questResetTimes = 0;
    rewardAvailable = true;
}

// The flag is not tested here, so a caller must check RewardsAvailable first. It is cleared before
// the event, so a listener already sees the reward as taken.
void PlayerSubscriptionData::ClaimReward() {
    if (_inventory) _inventory->AddGems(gemsToGive);
    if (_energy) _energy->AddInfiniteEnergyTime(minutesToGive);
    rewardAvailable = false;
    OnSubRewardClaimed.Raise();
}
