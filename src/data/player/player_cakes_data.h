#pragma once
// The free cake giveaway's state: its upgrade level, the last pickup and when the next cake is ready. The ready
// time follows the giveaway's pickup interval, which remote tuning may change, so it is refreshed when read.

#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class GameSettingsSO;
struct SerializablePlayerCakesData;

class PlayerCakesData {
public:
    // Raised with true by SetLastTime and UpgradeCake.
    engine::Event<bool> OnCakesDataChanged;

    // Level 0, never picked up. `settings` gives the giveaway's pickup interval.
    explicit PlayerCakesData(const GameSettingsSO* settings);
    // A missing ready time is rebuilt from the last pickup.
    PlayerCakesData(const SerializablePlayerCakesData& stored, const GameSettingsSO* settings);
    PlayerCakesData(const PlayerCakesData&) = delete;
    PlayerCakesData& operator=(const PlayerCakesData&) = delete;
    SerializablePlayerCakesData Serialize(bool local) const;

    int CakesLevel() const { return cakesLevel; }
    DateTime CakeLastTime() const { return cakeLastTime; }
    // Refreshed from the current pickup interval first.
    DateTime CakeReadyTime();

    // The minimum date for a minimum `from`, else `from` plus the pickup interval.
    DateTime CalculateReadyTime(DateTime from) const;
    // Stores the ready time computed from the last pickup; false when it was already that (and not forced).
    bool UpdateReadyTimeFromConfig(bool force);
    void SetLastTime(DateTime date);
    void UpgradeCake();

private:
    void ScheduleCakesNotification() const;

    int cakesLevel = 0;
    DateTime cakeLastTime;
    DateTime cakeReadyTime;
    const GameSettingsSO* _settings = nullptr;
};
