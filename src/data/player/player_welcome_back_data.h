#pragma once
// How long the player has been away, the welcome-back state that follows from it, when the last welcome-back
// reward was received, and the reminder notification three days after the last play.

#include <string>

#include "platform/device/date_time.h"
#include "platform/engine/event.h"

class GameSettingsSO;
class NewPlayerData;
struct SerializablePlayerWelcomeBackData;

class PlayerWelcomeBackData {
public:
    // The computation never yields NOT_FROM_INTERNET.
    enum class STATE {
        NOT_FROM_INTERNET = 0,
        LESS_THAN_3 = 1,
        RECEIVED_LESS_THAN_30_DAYS = 2,
        MORE_THAN_3 = 3,
        MORE_THAN_7 = 4,
        MORE_THAN_14 = 5,
        MORE_THAN_30 = 6
    };

    // Raised with true (also a cloud save) when the record changes.
    engine::Event<bool> OnDataChanged;

    // Never received. `record` is the owner, whose last-played date must be set already; `settings` give the
    // cooldown and the reminder's identifier. Both end with UpdateState.
    PlayerWelcomeBackData(const NewPlayerData* record, const GameSettingsSO* settings);
    PlayerWelcomeBackData(const SerializablePlayerWelcomeBackData& stored, const NewPlayerData* record,
                          const GameSettingsSO* settings);
    PlayerWelcomeBackData(const PlayerWelcomeBackData&) = delete;
    PlayerWelcomeBackData& operator=(const PlayerWelcomeBackData&) = delete;
    SerializablePlayerWelcomeBackData Serialize(bool local) const;

    STATE State() const { return _state; }
    double DaysWithoutPlay() const { return _daysWithoutPlay; }
    DateTime LastReceived() const { return lastReceived; }
    DateTime NextReminderUtc() const { return nextReminderUtc; }

    void UpdateState();
    STATE GetState();
    void UpdateLastReceived();
    void UpdateLastReceived(DateTime date);
    // A reminder three days after the last play, unless muted, not away long enough or rewarded too recently.
    void ScheduleReminder();
    void CancelReminder();

private:
    DateTime LastPlayedDate() const;
    int WelcomeBackDaysCooldown() const;
    std::string ReminderId() const;

    DateTime lastReceived;
    STATE _state = STATE::LESS_THAN_3;
    double _daysWithoutPlay = 0;
    const NewPlayerData* _playerdata = nullptr;
    const GameSettingsSO* _settings = nullptr;
    DateTime nextReminderUtc;
};
