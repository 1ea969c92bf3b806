#pragma once
// The device's local-notification service: channels, scheduling (which answers the device's numeric id of the
// new notification) and cancelling one or all. The desktop stand-in shows nothing: it records what is
// scheduled and cancelled and keeps that in a file in the data directory, so a later run (or a developer)
// can see what the device would show.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/date_time.h"

struct NotificationChannel {
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
    enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

    std::string id;
    std::string name;
    std::string description;
    std::string group;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct NotificationColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

struct DeviceNotification {
    std::string title;
    std::string text;
    // Device local time.
    DateTime fireTime;
    NotificationColor color;
    std::string smallIcon;
    std::string largeIcon;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The device's id of the new notification (never 0).
    virtual int Schedule(const DeviceNotification& notification, std::string_view channelId) = 0;
    // Cancels a scheduled notification and removes it when shown.
    virtual void Cancel(int id) = 0;
    // Every scheduled and shown notification of the game.
    virtual void CancelAll() = 0;
};

class LocalNotificationService : public NotificationService {
public:
    struct Scheduled {
        int id = 0;
        std::string channel;
        DeviceNotification notification;
    };

    // Reads what an earlier run left in `file`; a damaged file is logged, kept aside (KeptAside) and started again.
    explicit LocalNotificationService(std::filesystem::path file = DefaultFile());

    void RegisterChannel(const NotificationChannel& channel) override;
    int Schedule(const DeviceNotification& notification, std::string_view channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;

    const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled; }
    // Ids cancelled while scheduled, oldest first (the last 100).
    const std::vector<int>& CancelledIds() const { return cancelled; }
    const std::vector<NotificationChannel>& Channels() const { return channels; }

    // "notifications.json" in the data directory.
    static std::filesystem::path DefaultFile();

private:
    void Load();
    void Store() const;

    std::filesystem::path file;
    std::vector<NotificationChannel> channels;
    std::vector<Scheduled> scheduled;
    std::vector<int> cancelled;
    int nextId = 1;
};
