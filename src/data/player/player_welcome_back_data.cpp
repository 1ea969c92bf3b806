// The welcome-back state and its reminder.
#include "data/player/player_welcome_back_data.h"

#include <algorithm>

#include "data/content/game_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/new_player_data.h"
#include "data/save/serializable_player_data.h"
#include "data/util/notifications_manager.h"
#include "data/util/record_notifications.h"
#include "platform/device/log.h"

// Classifies how long the player has been away and keeps one reminder notification in step with
// that. UpdateState computes the state, lets ScheduleReminder act on it and then raises
// OnDataChanged; both constructors end with it, before anyone can have subscribed.
// UpdateLastReceived records a reward and reconsiders the reminder without recomputing the state.
// The minimum date in nextReminderUtc means that no reminder is pending.
PlayerWelcomeBackData::PlayerWelcomeBackData(const NewPlayerData* record, const GameSettingsSO* settings)
    : _playerdata(record), _settings(settings) {
    UpdateState();
}

// The pending reminder's time is restored before UpdateState runs, so ScheduleReminder can
// recognise a reminder already sent to the notification service and not send it twice.
PlayerWelcomeBackData::PlayerWelcomeBackData(const SerializablePlayerWelcomeBackData& stored,
                                             const NewPlayerData* record, const GameSettingsSO* settings)
    : lastReceived(stored.l ? stored.l->ToDateTime() : DateTime::MinValue),
      _playerdata(record),
      _settings(settings),
      nextReminderUtc(stored.n ? stored.n->ToDateTime() : DateTime::MinValue) {
    UpdateState();
}

SerializablePlayerWelcomeBackData PlayerWelcomeBackData::Serialize(bool) const {
    SerializablePlayerWelcomeBackData form;
    form.l = SerializableDateTime(lastReceived);
    form.n = SerializableDateTime(nextReminderUtc);
    return form;
}

DateTime PlayerWelcomeBackData::LastPlayedDate() const {
    return _playerdata ? _playerdata->LastPlayedDate() : GameClock::Now();
}

std::string PlayerWelcomeBackData::ReminderId() const {
    return _settings ? _settings->WelcomeBack3ID() : std::string();
}

int PlayerWelcomeBackData::WelcomeBackDaysCooldown() const {
    return _settings ? _settings->WelcomeBackDaysCooldown() : 0;
}

void PlayerWelcomeBackData::UpdateState() {
    // The state must be assigned first, because ScheduleReminder reads _state.
    _state = GetState();
    ScheduleReminder();
    OnDataChanged.Raise(true);
}

// Returns the state without assigning _state, but does refresh _daysWithoutPlay.
PlayerWelcomeBackData::STATE PlayerWelcomeBackData::GetState() {
    DateTime now = GameClock::Now();
    DateTime last = LastPlayedDate();
    // A date at or within a day of the minimum stands for no recorded play; counting from it would
    // put the player in MORE_THAN_30.
    if (last <= DateTime::MinValue.AddDays(1)) {
        _daysWithoutPlay = 0;
        return STATE::LESS_THAN_3;
    }
    // A clock behind the last-played date would give a negative span, which is raised to 0.
    _daysWithoutPlay = std::max(0.0, (now - last).TotalDays());
    // The longest absence is tested first and the limits are strict: exactly 7 days falls through
    // to the cooldown test, and exactly 3 is still LESS_THAN_3.
    if (_daysWithoutPlay > 30) return STATE::MORE_THAN_30;
    if (_daysWithoutPlay > 14) return STATE::MORE_THAN_14;
    if (_daysWithoutPlay > 7) return STATE::MORE_THAN_7;
    if (_daysWithoutPlay <= 3) return STATE::LESS_THAN_3;
    // Between 3 and 7 days the last reward decides: with a cooldown of 30 days, one received 10
    // days ago gives RECEIVED_LESS_THAN_30_DAYS.
    return (now - lastReceived).TotalDays() > WelcomeBackDaysCooldown() ? STATE::MORE_THAN_3
                                                                        : STATE::RECEIVED_LESS_THAN_30_DAYS;
}

void PlayerWelcomeBackData::UpdateLastReceived() {
    UpdateLastReceived(GameClock::Now());
}

void PlayerWelcomeBackData::UpdateLastReceived(DateTime date) {
    lastReceived = date;
    // Cancelling also clears nextReminderUtc, so the equality test in ScheduleReminder cannot
    // mistake the old reminder for a current one.
    CancelReminder();
    ScheduleReminder();
    OnDataChanged.Raise(true);
}

void PlayerWelcomeBackData::ScheduleReminder() {
    RecordNotifications* notifications = RecordNotifications::Scheduler();
    if ((notifications && notifications->IsNotificationMuted(NOTIFICATIONS::WELCOME_BACK)) ||
        _state <= STATE::RECEIVED_LESS_THAN_30_DAYS) {
        CancelReminder();
        return;
    }
    DateTime due = LastPlayedDate().AddDays(3);
    // The cooldown is measured up to the due date, not to today. Last play on the 10th makes it
    // due on the 13th; a reward on the 1st is then 12 days old, and a 30-day cooldown cancels the
    // reminder.
    if ((due - lastReceived).TotalDays() <= WelcomeBackDaysCooldown()) {
        CancelReminder();
        return;
    }
    // Repeated UpdateState calls end here while the due time is unchanged.
    if (nextReminderUtc == due) return;
    nextReminderUtc = due;
    // The due time is marked as UTC before it is converted to the device's local time for the
    // notification.
    PluginUtils::NotificationsManager::SendIdentifiedNotification(
        ReminderId(), RecordNotifications::Text("Notifications.WelcomeBack"),
        RecordNotifications::Text("Notifications.WelcomeBackText"),
        PluginUtils::AndroidNotificationsAdapter::ToDeviceLocal(DateTime::SpecifyKind(due, DateTimeKind::Utc)),
        NotificationColor{0, 1, 0, 1});
}

void PlayerWelcomeBackData::CancelReminder() {
    // Nothing is pending, so the notification service is left alone.
    if (nextReminderUtc == DateTime::MinValue) return;
    nextReminderUtc = DateTime::MinValue;
    PluginUtils::NotificationsManager::CancelIdentifiedNotifications(ReminderId());
}
