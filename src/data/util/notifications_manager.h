#pragma once
// The device side of the game's notifications: one channel, scheduling and cancelling by the game's own text
// identifiers (the device's numeric id of the last notification of each identifier is kept in the device
// preferences under that identifier), and the time zone that turns the game clock into device local time.

#include <memory>
#include <string>
#include <string_view>

#include "platform/device/date_time.h"
#include "platform/device/time_zone.h"
#include "platform/services/notification_service.h"

namespace PluginUtils {

class AndroidNotificationsAdapter {
public:
    static constexpr std::string_view m_defaultChannelID = "generic_notifications";

    // Registers the channel once.
    static void InitNotifications();
    static bool IsInitialized();
    // Fire times are device local time; a time not later than the device's local now is skipped with a warning.
    static void SendNotification(const std::string& title, const std::string& text, DateTime fireTime,
                                 NotificationColor color);
    // Replaces the identifier's earlier notification (cancelled first, also when the new one is skipped).
    static void SendIdentifiedNotification(const std::string& identifier, const std::string& title,
                                           const std::string& text, DateTime fireTime, NotificationColor color);
    static void CancelNotification(const std::string& identifier);
    static void CancelAllNotifications();

    // The device service; the desktop record in the data directory until replaced (tests).
    static void SetService(std::shared_ptr<NotificationService> service);
    static NotificationService& Service();
    // The device's zone; the local zone of the dates until replaced.
    static void SetTimeZone(std::shared_ptr<const TimeZone> zone);
    static std::shared_ptr<const TimeZone> Zone();
    // A universal instant as device local time, and the device's local now.
    static DateTime ToDeviceLocal(DateTime utc);
    static DateTime DeviceLocalNow();

    static NotificationChannel DefaultChannel();

    // Whether the device lets the game notify: the desktop always does unless told otherwise (tests).
    static bool NotificationsPermitted();
    static void SetNotificationsPermitted(bool permitted);

private:
    static int Schedule(const std::string& title, const std::string& text, DateTime fireTime, NotificationColor color);
};

// The game's entry to the device notifications.
class NotificationsManager {
public:
    static void InitNotifications() { AndroidNotificationsAdapter::InitNotifications(); }
    static bool IsInitialized() { return AndroidNotificationsAdapter::IsInitialized(); }
    static void SendSimpleNotification(const std::string& title, const std::string& text, DateTime fireTime,
                                       NotificationColor color) {
        AndroidNotificationsAdapter::SendNotification(title, text, fireTime, color);
    }
    static void SendIdentifiedNotification(const std::string& identifier, const std::string& title,
                                           const std::string& text, DateTime fireTime, NotificationColor color) {
        AndroidNotificationsAdapter::SendIdentifiedNotification(identifier, title, text, fireTime, color);
    }
    // The device's permission for the game's notifications.
    static bool GetUserNotificationSettingsEnabled() { return AndroidNotificationsAdapter::NotificationsPermitted(); }
    // Device-wide, for deleting the player's data.
    static void CancelAllNotifications() { AndroidNotificationsAdapter::CancelAllNotifications(); }
    static void CancelIdentifiedNotifications(const std::string& identifier) {
        AndroidNotificationsAdapter::CancelNotification(identifier);
    }
};

}  // namespace PluginUtils
