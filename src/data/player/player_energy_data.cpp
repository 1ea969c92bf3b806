// Hearts against the game clock.
#include "data/player/player_energy_data.h"

#include <algorithm>

#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/stored_value_checks.h"
#include "data/save/serializable_player_data.h"
#include "data/util/vrel_utils.h"

// Works out heart recovery, unlimited hearts and the daily claim by comparing three stored dates
// with GameClock::Now(), so nothing here ticks. SyncWithServerTime turns elapsed periods into
// hearts by calling SetCurrentEnergy one heart at a time, and SetCurrentEnergy is the one place
// that moves energyTime. The date queries read the stored state as it stands, so they reflect
// elapsed periods once a sync has run.
PlayerEnergyData::PlayerEnergyData(const GameSettingsSO* settings) : _settings(settings) {
    currentEnergy = ProtectedInt(MaxHearts());
}

PlayerEnergyData::PlayerEnergyData(const SerializablePlayerEnergyData& stored, const GameSettingsSO* settings)
    : currentEnergy(StoredCount(stored.c, "hearts")),
      energyTime(stored.e ? stored.e->ToDateTime() : DateTime::MinValue),
      infiniteEnergyTimeLimit(stored.i ? stored.i->ToDateTime() : DateTime::MinValue),
      dailyEnergyDate(stored.d ? stored.d->ToDateTime() : DateTime::MinValue),
      _settings(settings) {}

SerializablePlayerEnergyData PlayerEnergyData::Serialize(bool) const {
    SerializablePlayerEnergyData form;
    form.c = currentEnergy.Value();
    form.e = SerializableDateTime(energyTime);
    form.i = SerializableDateTime(infiniteEnergyTimeLimit);
    form.d = SerializableDateTime(dailyEnergyDate);
    return form;
}

// Without settings (reported once by the player record) the hearts read as 0 and recover at once.
int PlayerEnergyData::MaxHearts() const {
    return _settings ? _settings->MaxHearts() : 0;
}

int PlayerEnergyData::HeartRecoveryTime() const {
    return _settings ? _settings->HeartRecoveryTime() : 0;
}

void PlayerEnergyData::SetCurrentEnergy(int energy, bool callEvent) {
    DateTime now = GameClock::Now();
    int hearts = currentEnergy.Value();
    int maxHearts = MaxHearts();
    if (energy < maxHearts) {
        TimeSpan span = energyTime - now;
        if (energy < hearts) {
            // Starts the timer only when leaving full, so spending again does not delay a heart
            // already on its way. With 5 hearts at most and 1800 seconds, going to 4 at 12:00 sets
            // 12:30, and going to 3 at 12:10 keeps it.
            if (hearts == maxHearts) energyTime = now.AddSeconds(HeartRecoveryTime());
        } else if (span <= TimeSpan()) {
            // Steps from the old due time, not from now, so a long absence is credited in full:
            // due at 12:00, synced at 12:50, it moves to 12:30 and then 13:00, for two hearts.
            energyTime = energyTime.AddSeconds(HeartRecoveryTime());
        }
    }
    if (energy < hearts && infiniteEnergyTimeLimit > now) energy = hearts;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    currentEnergy = ProtectedInt(std::clamp(energy, 0, std::max(0, maxHearts)));
    if (callEvent) OnEnergyChanged.Raise(true);
}

bool PlayerEnergyData::AddEnergy(int energy, bool callEvent) {
    if (currentEnergy.Value() >= MaxHearts()) return false;
    SetCurrentEnergy(currentEnergy.Value() + energy, callEvent);
    if (callEvent) OnEnergyChanged.Raise(true);
    return true;
}

bool PlayerEnergyData::SyncWithServerTime(bool callEvent) {
    DateTime now = GameClock::Now();
    // MinValue means no timer was started; without this test it would count as long overdue and
    // fill the hearts.
    if (infiniteEnergyTimeLimit > now || energyTime == DateTime::MinValue) return false;
    bool added = false;
    int maxHearts = MaxHearts();
    // Each pass adds a heart, so the loop ends within maxHearts passes whatever the timer does.
    while (currentEnergy.Value() < maxHearts && energyTime <= now) {
        // Passes false so that a catch-up of several hearts raises one event, after the loop.
        SetCurrentEnergy(currentEnergy.Value() + 1, false);
        added = true;
    }
    if (added && callEvent) OnEnergyChanged.Raise(true);
    return added;
}

DateTime PlayerEnergyData::GetFullEnergyDate() const {
    // The first missing heart arrives at energyTime itself, hence the - 1: with 2 of 5 hearts, two
    // more periods follow it.
    return energyTime.AddSeconds(static_cast<double>(HeartRecoveryTime()) * (MaxHearts() - currentEnergy.Value() - 1));
}

TimeSpan PlayerEnergyData::GetNextLifeSpan() const {
    return energyTime - GameClock::Now();
}

void PlayerEnergyData::AddInfiniteEnergyTime(int minutesToAdd) {
    DateTime now = GameClock::Now();
    // Lifts a past limit to now, or the added minutes could end before now.
    if (infiniteEnergyTimeLimit < now) infiniteEnergyTimeLimit = now;
    infiniteEnergyTimeLimit = infiniteEnergyTimeLimit.AddMinutes(minutesToAdd);
    currentEnergy = ProtectedInt(MaxHearts());
    OnEnergyChanged.Raise(true);
}

bool PlayerEnergyData::HasInfiniteEnergy() const {
    return infiniteEnergyTimeLimit > GameClock::Now();
}

TimeSpan PlayerEnergyData::GetRemainingInfiniteEnergyTime() const {
    return infiniteEnergyTimeLimit - GameClock::Now();
}

bool PlayerEnergyData::IsDailyEnergyAvailable() const {
    return dailyEnergyDate < GameClock::Now();
}

void PlayerEnergyData::ClaimDailyEnergy() {
    dailyEnergyDate = VrelUtils::GetNextDay(GameClock::Now());
    OnEnergyChanged.Raise(true);
}
