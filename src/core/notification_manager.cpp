// Which reminder is due when, and under which identifier.
#include "core/notification_manager.h"

#include "core/localization.h"
#include "data/util/notifications_manager.h"
#include "platform/device/log.h"

using PluginUtils::AndroidNotificationsAdapter;
using PluginUtils::NotificationsManager;

// Schedules and cancels the game's reminders through the platform's notification plugin, reading
// clock, hearts, cakes and mutes from the INotificationPlayer source. SendNotification checks the
// mute and hands each kind to its own sender, which decides whether a reminder is due and converts
// the universal moment to device time. The pause list is sent and cancelled through the same
// per-kind methods, so both directions use the same identifiers. The welcome-back reminder is left
// to the player's own record.
void NotificationManager::SendNotification(NOTIFICATIONS kind) {
    if (IsNotificationMuted(kind)) return;
    switch (kind) {
        case NOTIFICATIONS::DAILY_REWARD:
            SendDailyReward();
            break;
        case NOTIFICATIONS::ENERGY_REFILL:
            SendEnergyRefill();
            break;
        case NOTIFICATIONS::CAKES:
            SendCakesNotification();
            break;
        case NOTIFICATIONS::WELCOME_BACK:
            if (player && player->HasPlayerRecord() && player->HasWelcomeBackRecord()) {
                player->ScheduleWelcomeBackReminder();
            }
            break;
        case NOTIFICATIONS::RETURN_24H:
            SendReturn24h();
            break;
    }
}

bool NotificationManager::IsNotificationMuted(NOTIFICATIONS kind) {
    // Without a player every kind counts as muted, so SendNotification stops before its switch.
    if (!player) return true;
    // The system switch comes first: when it is off, the player's choice for the single kind no
    // longer matters.
    return !player->SystemNotificationsEnabled() || player->GetMuteNotification(kind);
}

void NotificationManager::SendDailyReward() {
    if (!player) return;
    DateTime fire = AndroidNotificationsAdapter::ToDeviceLocal(player->GameTimeUtc()).AddHours(24);
    NotificationsManager::SendIdentifiedNotification(player->NotificationIdentifiers().dailyRewardNotificationID,
                                                     Localization::GetString("Notifications.DailyReward"),
                                                     Localization::GetString("Notifications.DailyRewardText"), fire,
                                                     kColor);
}

void NotificationManager::SendEnergyRefill() {
    if (!player || !player->HasPlayerRecord()) return;
    // Must come before the count is read, or hearts regained since the last update would be
    // missing from the comparison below.
    player->SyncHeartsWithServerTime();
    if (player->CurrentHearts() >= player->MaxHearts()) return;
    std::string identifier = player->NotificationIdentifiers().livesNotificationID;
    std::string title = Localization::GetString("Notifications.FullLife");
    std::string text = Localization::GetString("Notifications.FullLifeText");
    if (identifier.empty() || title.empty() || text.empty()) return;
    DateTime full = player->GetFullEnergyDate();
    // Compared in universal time, the clock both values use; the conversion to device time comes
    // only after this check.
    if (full <= player->GameTimeUtc()) return;
    DateTime fire = AndroidNotificationsAdapter::ToDeviceLocal(full);
    // The text is Spanish for "time to fill lives"; the value logged is the moment the reminder
    // fires, not a duration.
    Log::Info("Tiempo para llenar vidas: " + fire.ToString());
    NotificationsManager::SendIdentifiedNotification(identifier, title, text, fire, kColor);
}

// The mute is checked in SendNotification and not here, so whoever calls this directly has to ask
// IsNotificationMuted first.
void NotificationManager::SendCakesNotification() {
    if (!player || !player->HasPlayerRecord()) return;
    DateTime ready = player->RefreshCakeReadyTime();
    if (ready == DateTime::MinValue) return;
    // The cake must be more than a minute away: at 12:00 one ready at 12:01 gets no reminder, one
    // ready at 12:02 does.
    if (ready <= player->GameTimeUtc().AddMinutes(1)) return;
    std::string identifier = player->NotificationIdentifiers().cakesNotificationID;
    std::string title = Localization::GetString("Notifications.Minicake");
    std::string text = Localization::GetString("Notifications.MinicakeText");
    if (identifier.empty() || title.empty() || text.empty()) return;
    NotificationsManager::SendIdentifiedNotification(identifier, title, text,
                                                     AndroidNotificationsAdapter::ToDeviceLocal(ready), kColor);
}

void NotificationManager::SendReturn24h() {
    if (!player || !player->HasPlayerRecord()) return;
    // From the second session on, the reminder is withdrawn instead of sent, which also removes
    // one left over from the first session.
    if (player->NumberOfSessions() > 1) {
        NotificationsManager::CancelIdentifiedNotifications(Return24hNotificationID);
        return;
    }
    std::string title = Localization::GetString("Notifications.Return24h");
    std::string text = Localization::GetString("Notifications.Return24hText");
    if (title.empty() || text.empty()) return;
    DateTime fire = AndroidNotificationsAdapter::ToDeviceLocal(player->GameTimeUtc()).AddHours(24);
    NotificationsManager::SendIdentifiedNotification(Return24hNotificationID, title, text, fire, kColor);
}

void NotificationManager::SendOnPauseNotifications() {
    // Going through SendNotification keeps the mutes in force. The daily reward is not in the
    // list, so a pause does not schedule it.
    for (NOTIFICATIONS kind : onPauseNotifs) SendNotification(kind);
}

void NotificationManager::CancelOnPauseNotifications() {
    for (NOTIFICATIONS kind : onPauseNotifs) CancelNotification(kind);
}

// Does not look at the mute, so a reminder scheduled before the player muted its kind can still be
// withdrawn.
void NotificationManager::CancelNotification(NOTIFICATIONS kind) {
    INotificationPlayer::Identifiers ids =
        player ? player->NotificationIdentifiers() : INotificationPlayer::Identifiers{};
    switch (kind) {
        case NOTIFICATIONS::DAILY_REWARD:
            NotificationsManager::CancelIdentifiedNotifications(ids.dailyRewardNotificationID);
            break;
        case NOTIFICATIONS::ENERGY_REFILL:
            NotificationsManager::CancelIdentifiedNotifications(ids.livesNotificationID);
            break;
        case NOTIFICATIONS::CAKES:
            NotificationsManager::CancelIdentifiedNotifications(ids.cakesNotificationID);
            break;
        case NOTIFICATIONS::WELCOME_BACK:
            if (player && player->HasPlayerRecord() && player->HasWelcomeBackRecord()) {
                player->CancelWelcomeBackReminder();
            }
            break;
        case NOTIFICATIONS::RETURN_24H:
            // The identifier is a constant, so this one does not depend on a player being set.
            NotificationsManager::CancelIdentifiedNotifications(Return24hNotificationID);
            break;
    }
}

void NotificationManager::CancelAllNotifications() {
    // Unlike the pause list, this includes the daily reward.
    for (NOTIFICATIONS kind : {NOTIFICATIONS::DAILY_REWARD, NOTIFICATIONS::ENERGY_REFILL, NOTIFICATIONS::CAKES,
                               NOTIFICATIONS::WELCOME_BACK, NOTIFICATIONS::RETURN_24H}) {
        CancelNotification(kind);
    }
}

void NotificationManager::InitializePlugin() {
    NotificationsManager::InitNotifications();
}

bool NotificationManager::IsInitialized() {
    return NotificationsManager::IsInitialized();
}
