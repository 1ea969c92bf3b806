#pragma once
// The game's notification scheduler: hearts full again, the free mini cake ready, the welcome-back reminder,
// the daily-reward reminder and the come-back reminder of the first session. The pause list is scheduled when
// the application goes to the background and cancelled when it comes back, so a player in the game is never
// notified. An auxiliary start-up service ("Notifications").

#include <string>

#include "data/util/i_plugin.h"
#include "data/util/record_notifications.h"
#include "platform/device/date_time.h"
#include "platform/services/notification_service.h"

// What the scheduler reads of the player record, the game settings and the game clock; the root controller
// provides it.
class INotificationPlayer {
public:
    // The notification identifiers of the game settings.
    struct Identifiers {
        std::string dailyRewardNotificationID;
        std::string livesNotificationID;
        std::string cakesNotificationID;
        std::string welcomeBack3NotificationID;
    };

    virtual ~INotificationPlayer() = default;

    virtual Identifiers NotificationIdentifiers() = 0;
    // The game clock, universal time.
    virtual DateTime GameTimeUtc() = 0;
    virtual bool HasPlayerRecord() = 0;
    // The settings record: the system permission as last seen, and the player's mute of a kind.
    virtual bool SystemNotificationsEnabled() = 0;
    virtual bool GetMuteNotification(NOTIFICATIONS kind) = 0;
    // Hearts: brought up to date against the game clock (raising their change event), the count, the
    // maximum of the game settings and the universal moment they are full.
    virtual void SyncHeartsWithServerTime() = 0;
    virtual int CurrentHearts() = 0;
    virtual int MaxHearts() = 0;
    virtual DateTime GetFullEnergyDate() = 0;
    // The cake record's ready time (universal; the minimum date before a first pickup), refreshed from the
    // cake definition first.
    virtual DateTime RefreshCakeReadyTime() = 0;
    // The welcome-back record, when the player record has one: it decides, schedules or cancels by itself.
    virtual bool HasWelcomeBackRecord() = 0;
    virtual void ScheduleWelcomeBackReminder() = 0;
    virtual void CancelWelcomeBackReminder() = 0;
    virtual int NumberOfSessions() = 0;
};

class NotificationManager : public IPlugin, public RecordNotifications {
public:
    static constexpr const char* Return24hNotificationID = "Return24hNotification";
    static constexpr NOTIFICATIONS onPauseNotifs[] = {NOTIFICATIONS::CAKES, NOTIFICATIONS::ENERGY_REFILL,
                                                      NOTIFICATIONS::WELCOME_BACK, NOTIFICATIONS::RETURN_24H};
    // Opaque green, the colour of every notification of the game.
    static constexpr NotificationColor kColor{0, 1, 0, 1};

    // Without a player source nothing is scheduled.
    explicit NotificationManager(INotificationPlayer* player = nullptr) : player(player) {}
    void SetPlayer(INotificationPlayer* source) { player = source; }

    // Schedules the kind unless it is muted.
    void SendNotification(NOTIFICATIONS kind);
    void SendCakesNotification() override;
    bool IsNotificationMuted(NOTIFICATIONS kind) override;
    // Application paused / resumed.
    void SendOnPauseNotifications();
    void CancelOnPauseNotifications();
    void CancelNotification(NOTIFICATIONS kind);
    // Every kind, in the order of NOTIFICATIONS (not the device-wide cancel).
    void CancelAllNotifications();

    void InitializePlugin() override;
    bool IsInitialized() override;
    std::string GetVersion() override { return "Dozedorir(2.3.2)"; }
    std::string GetAnalyticString() override { return "Notifications"; }

private:
    void SendDailyReward();
    void SendEnergyRefill();
    void SendReturn24h();

    INotificationPlayer* player = nullptr;
};
