#pragma once
// The player's hearts: how many, when the next one recovers, until when they are unlimited and when the daily
// free heart can be claimed again. Recovery runs on stored times brought up to date against the game clock
// when the game asks, never on a running timer. Every change is saved locally and to the cloud.

#include "data/util/protected_int.h"
#include "platform/device/date_time.h"
#include "platform/device/time_span.h"
#include "platform/engine/event.h"

class GameSettingsSO;
struct SerializablePlayerEnergyData;

class PlayerEnergyData {
public:
    // Raised with true after a change.
    engine::Event<bool> OnEnergyChanged;

    // Full hearts, no recovery started, never infinite, the daily heart available. `settings` gives
    // maxHearts and heartRecoveryTime, read at each use.
    explicit PlayerEnergyData(const GameSettingsSO* settings);
    PlayerEnergyData(const SerializablePlayerEnergyData& stored, const GameSettingsSO* settings);
    PlayerEnergyData(const PlayerEnergyData&) = delete;
    PlayerEnergyData& operator=(const PlayerEnergyData&) = delete;
    SerializablePlayerEnergyData Serialize(bool local) const;

    int CurrentEnergy() const { return currentEnergy.Value(); }
    DateTime EnergyTime() const { return energyTime; }
    DateTime InfiniteEnergyTimeLimit() const { return infiniteEnergyTimeLimit; }
    DateTime DailyEnergyDate() const { return dailyEnergyDate; }

    // Clamped to 0..maxHearts; a decrease is ignored while infinite hearts run; taking the first heart from
    // full starts the next-heart timer, keeping or adding hearts with a due timer moves it on one period.
    void SetCurrentEnergy(int energy, bool callEvent);
    // Below the maximum: adds and (with callEvent) raises OnEnergyChanged twice. At the maximum: false.
    bool AddEnergy(int energy, bool callEvent);
    // Recovers one heart per elapsed period up to the maximum; true when one was added.
    bool SyncWithServerTime(bool callEvent);
    DateTime GetFullEnergyDate() const;
    // Negative when the next heart is due.
    TimeSpan GetNextLifeSpan() const;

    // Extends infinite hearts from the later of their end and now, and fills the hearts.
    void AddInfiniteEnergyTime(int minutesToAdd);
    bool HasInfiniteEnergy() const;
    TimeSpan GetRemainingInfiniteEnergyTime() const;

    bool IsDailyEnergyAvailable() const;
    // The next free heart waits for the next midnight; the caller grants the heart itself.
    void ClaimDailyEnergy();

private:
    int MaxHearts() const;
    int HeartRecoveryTime() const;

    ProtectedInt currentEnergy;
    DateTime energyTime;
    DateTime infiniteEnergyTimeLimit;
    DateTime dailyEnergyDate;
    const GameSettingsSO* _settings = nullptr;
};
